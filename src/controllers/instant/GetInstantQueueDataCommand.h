#pragma once

#include "framework/Command.h"

class Injector;
class InstantQueueModel;
class InstantQueueService;
class RequestDataEvent;
class UserModel;

// A page of the instant queue: cut from the whole queue held, else the whole queue is fetched.
class GetInstantQueueDataCommand : public Command
{
public:
    GetInstantQueueDataCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    InstantQueueModel &_model;
    InstantQueueService &_service;
    const UserModel &_settings;
    const int _startIndex;
};
