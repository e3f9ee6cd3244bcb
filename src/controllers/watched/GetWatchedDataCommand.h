#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class WatchedService;
class UserModel;

// Asks for a page of the titles watched: from the event's start index, the page-size setting long.
class GetWatchedDataCommand : public Command
{
public:
    GetWatchedDataCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    WatchedService &_service;
    const UserModel &_userModel;
};
