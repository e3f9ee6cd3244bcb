#pragma once

#include "framework/Command.h"

class Injector;
class SystemErrorEvent;
class AtHomeModel;

// Ends the loading of the discs at home after a failed request; the screen shows the error.
class AtHomeFaultResponseCommand : public Command
{
public:
    AtHomeFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    AtHomeModel &_model;
};
