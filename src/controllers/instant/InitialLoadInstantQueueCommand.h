#pragma once

#include "framework/Command.h"

class Injector;
class InstantQueueModel;
class InstantQueueService;
class RequestDataEvent;

// Each sign-in's start-up load: the instant queue held before is dropped and fetched whole.
class InitialLoadInstantQueueCommand : public Command
{
public:
    InitialLoadInstantQueueCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    InstantQueueModel &_model;
    InstantQueueService &_service;
};
