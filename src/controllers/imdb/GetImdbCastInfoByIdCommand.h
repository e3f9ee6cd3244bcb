#pragma once

#include "framework/Command.h"

class ImdbService;
class Injector;
class RequestDataEvent;
class SelectedTitleModel;

// Asks for the film database's cast of the selected title's matched movie; nothing without an id.
class GetImdbCastInfoByIdCommand : public Command
{
public:
    GetImdbCastInfoByIdCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    ImdbService &_service;
    const SelectedTitleModel &_model;
};
