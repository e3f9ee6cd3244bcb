#pragma once

#include "framework/Command.h"

class DiscQueueModel;
class Injector;
class SetDataEvent;

// A confirmed removal is applied to the disc queue held.
class RemovedQueueItemFromDiscQueueCommand : public Command
{
public:
    RemovedQueueItemFromDiscQueueCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    DiscQueueModel &_model;
    const SetDataEvent &_event;
};
