#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class UnavailableDiscQueueService;
class UserModel;

// Asks for a page of the saved disc titles: from the event's start index, the page-size setting long.
class GetUnavailableDiscQueueDataCommand : public Command
{
public:
    GetUnavailableDiscQueueDataCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    UnavailableDiscQueueService &_service;
    const UserModel &_userModel;
};
