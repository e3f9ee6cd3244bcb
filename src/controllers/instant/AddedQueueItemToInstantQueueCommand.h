#pragma once

#include "framework/Command.h"

class Injector;
class InstantQueueModel;
class SetDataEvent;

// A confirmed add or move is applied to the instant queue held.
class AddedQueueItemToInstantQueueCommand : public Command
{
public:
    AddedQueueItemToInstantQueueCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    InstantQueueModel &_model;
    const SetDataEvent &_event;
};
