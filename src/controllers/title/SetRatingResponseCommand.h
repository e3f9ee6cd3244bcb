#pragma once

#include "framework/Command.h"

class Injector;
class SelectedTitleModel;
class SetDataEvent;

// Hands a confirmed rating to the selected title model.
class SetRatingResponseCommand : public Command
{
public:
    SetRatingResponseCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    const SetDataEvent &_event;
    SelectedTitleModel &_model;
};
