#pragma once

#include "framework/Command.h"

class DiscQueueModel;
class DiscQueueService;
class Injector;
class RequestDataEvent;
class UserModel;

// A page of the disc queue: cut from the whole queue held, else the whole queue is fetched.
class GetDiscQueueDataCommand : public Command
{
public:
    GetDiscQueueDataCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    DiscQueueModel &_model;
    DiscQueueService &_service;
    const UserModel &_settings;
    const int _startIndex;
};
