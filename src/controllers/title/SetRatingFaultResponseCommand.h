#pragma once

#include "framework/Command.h"

class Injector;
class SelectedTitleModel;
class SetDataEvent;

// Ends a failed details load or rating in the selected title model. A rating that got no answer
// may have been set: the event then names the title, whose details and state are read again.
class SetRatingFaultResponseCommand : public Command
{
public:
    SetRatingFaultResponseCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    const SetDataEvent &_event;
    SelectedTitleModel &_model;
};
