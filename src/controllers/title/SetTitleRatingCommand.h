#pragma once

#include "framework/Command.h"

class EventDispatcher;
class Injector;
class SelectedTitleModel;
class SetDataEvent;
class TitleService;

// Sends the subscriber's rating of the selected title.
class SetTitleRatingCommand : public Command
{
public:
    SetTitleRatingCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    const SetDataEvent &_event;
    TitleService &_service;
    SelectedTitleModel &_model;
    EventDispatcher &_bus;
};
