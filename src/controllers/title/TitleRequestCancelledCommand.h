#pragma once

#include "framework/Command.h"

class Injector;
class SelectedTitleModel;
class SetDataEvent;

// Ends a title request that its client object cancelled unanswered.
class TitleRequestCancelledCommand : public Command
{
public:
    TitleRequestCancelledCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    const SetDataEvent &_event;
    SelectedTitleModel &_model;
};
