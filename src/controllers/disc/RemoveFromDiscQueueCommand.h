#pragma once

#include "framework/Command.h"

class DiscQueueModel;
class DiscQueueService;
class Injector;
class SelectedTitleModel;
class SetDataEvent;

// Removes a title from the disc queue by its entry: the one held, else the title's own.
class RemoveFromDiscQueueCommand : public Command
{
public:
    RemoveFromDiscQueueCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    DiscQueueModel &_model;
    DiscQueueService &_service;
    SelectedTitleModel &_selectedTitle;
    const SetDataEvent &_event;
};
