#pragma once

#include "framework/Command.h"

class Injector;
class InstantQueueModel;
class InstantQueueService;
class SelectedTitleModel;
class SetDataEvent;

// Removes a title from the instant queue by its entry: the one held, else the title's own.
class RemoveFromInstantQueueCommand : public Command
{
public:
    RemoveFromInstantQueueCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    InstantQueueModel &_model;
    InstantQueueService &_service;
    SelectedTitleModel &_selectedTitle;
    const SetDataEvent &_event;
};
