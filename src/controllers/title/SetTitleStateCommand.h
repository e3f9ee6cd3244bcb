#pragma once

#include "framework/Command.h"

class DiscQueueModel;
class Injector;
class InstantQueueModel;
class SelectedTitleModel;
class SetDataEvent;

// Hands the title state to the selected title model; when the request brought none, a state built
// from the title and the queues held in memory.
class SetTitleStateCommand : public Command
{
public:
    SetTitleStateCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    const SetDataEvent &_event;
    SelectedTitleModel &_model;
    DiscQueueModel &_discQueue;
    InstantQueueModel &_instantQueue;
};
