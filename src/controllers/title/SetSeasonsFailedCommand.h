#pragma once

#include "framework/Command.h"

class Injector;
class SeasonsModel;
class SetDataEvent;

// Ends the loading of a season's discs after a failed request.
class SetSeasonsFailedCommand : public Command
{
public:
    SetSeasonsFailedCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    SeasonsModel &_model;
};
