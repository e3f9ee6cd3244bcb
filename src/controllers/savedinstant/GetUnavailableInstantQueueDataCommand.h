#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class UnavailableInstantQueueService;
class UserModel;

// Asks for a page of the saved instant titles: from the event's start index, the page-size setting long.
class GetUnavailableInstantQueueDataCommand : public Command
{
public:
    GetUnavailableInstantQueueDataCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    UnavailableInstantQueueService &_service;
    const UserModel &_userModel;
};
