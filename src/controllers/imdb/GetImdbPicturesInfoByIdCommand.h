#pragma once

#include "framework/Command.h"

class ImdbService;
class Injector;
class RequestDataEvent;
class SelectedTitleModel;

// Asks for the film database's pictures of the selected title's matched movie; nothing without an id.
class GetImdbPicturesInfoByIdCommand : public Command
{
public:
    GetImdbPicturesInfoByIdCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    ImdbService &_service;
    const SelectedTitleModel &_model;
};
