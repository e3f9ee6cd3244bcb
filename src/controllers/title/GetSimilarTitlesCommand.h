#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class TitleService;
class UserModel;

// Asks for the titles similar to the selected one.
class GetSimilarTitlesCommand : public Command
{
public:
    GetSimilarTitlesCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    TitleService &_service;
    UserModel &_settings;
};
