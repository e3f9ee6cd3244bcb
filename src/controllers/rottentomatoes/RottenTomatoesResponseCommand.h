#pragma once

#include "framework/Command.h"

class Injector;
class SelectedTitleModel;
class SetDataEvent;

// Hands the matched movie, or none, to the selected title.
class RottenTomatoesResponseCommand : public Command
{
public:
    RottenTomatoesResponseCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    const SetDataEvent &_event;
    SelectedTitleModel &_model;
};
