#pragma once

#include "framework/Command.h"

class Injector;
class SelectedTitleModel;
class SetDataEvent;

// Hands the loaded title (or none) to the selected title model.
class SetRatingModelResponseCommand : public Command
{
public:
    SetRatingModelResponseCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    const SetDataEvent &_event;
    SelectedTitleModel &_model;
};
