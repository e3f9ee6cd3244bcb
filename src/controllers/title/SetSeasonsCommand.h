#pragma once

#include "framework/Command.h"

class Injector;
class SeasonsModel;
class SetDataEvent;

// Hands a season's discs to the seasons model.
class SetSeasonsCommand : public Command
{
public:
    SetSeasonsCommand(const SetDataEvent &event, Injector &injector);
    void execute() override;

private:
    const SetDataEvent &_event;
    SeasonsModel &_model;
};
