#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class TitleService;
class UserModel;

// Asks for the selected title's details with the subscriber's own and predicted ratings.
class GetTitleByIdCommand : public Command
{
public:
    GetTitleByIdCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    TitleService &_service;
    UserModel &_settings;
};
