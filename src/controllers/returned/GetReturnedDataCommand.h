#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class ReturnedService;
class UserModel;

// Asks for a page of the discs returned: from the event's start index, the page-size setting long.
class GetReturnedDataCommand : public Command
{
public:
    GetReturnedDataCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    ReturnedService &_service;
    const UserModel &_userModel;
};
