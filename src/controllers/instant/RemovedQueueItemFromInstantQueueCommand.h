#pragma once

#include "framework/Command.h"

class Injector;
class InstantQueueModel;
class SetDataEvent;

// A confirmed removal is applied to the instant queue held.
class RemovedQueueItemFromInstantQueueCommand : public Command
{
public:
    RemovedQueueItemFromInstantQueueCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    InstantQueueModel &_model;
    const SetDataEvent &_event;
};
