#pragma once

#include "framework/Command.h"

class Injector;
class InstantQueueModel;
class SelectedTitleModel;
class SetDataEvent;

// An edit of the instant queue ended: the queue is flagged dirty, and the selected title is marked
// queued when the entry is its own.
class SetInstantQueueDirtyCommand : public Command
{
public:
    SetInstantQueueDirtyCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    InstantQueueModel &_model;
    SelectedTitleModel &_selectedTitle;
    const SetDataEvent &_event;
};
