#pragma once

#include "framework/Command.h"

class DiscQueueModel;
class Injector;
class SelectedTitleModel;
class SetDataEvent;

// An edit of the disc queue ended: the queue is flagged dirty, and the selected title is marked
// queued when the entry is its own.
class SetDiscQueueDirtyCommand : public Command
{
public:
    SetDiscQueueDirtyCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    DiscQueueModel &_model;
    SelectedTitleModel &_selectedTitle;
    const SetDataEvent &_event;
};
