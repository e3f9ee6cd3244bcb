#pragma once

#include "framework/Command.h"

class DiscQueueModel;
class Injector;
class SetDataEvent;

// A confirmed add or move is applied to the disc queue held.
class AddedQueueItemToDiscQueueCommand : public Command
{
public:
    AddedQueueItemToDiscQueueCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    DiscQueueModel &_model;
    const SetDataEvent &_event;
};
