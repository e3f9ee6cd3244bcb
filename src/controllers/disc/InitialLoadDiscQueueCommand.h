#pragma once

#include "framework/Command.h"

class DiscQueueModel;
class DiscQueueService;
class Injector;
class RequestDataEvent;

// Each sign-in's start-up load: the disc queue held before is dropped and fetched whole.
class InitialLoadDiscQueueCommand : public Command
{
public:
    InitialLoadDiscQueueCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    DiscQueueModel &_model;
    DiscQueueService &_service;
};
