#pragma once

#include "framework/Command.h"

class Injector;
class SystemErrorEvent;
class ReturnedModel;

// Ends the loading of the discs returned after a failed request; the screen shows the error.
class ReturnedFaultResponseCommand : public Command
{
public:
    ReturnedFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    ReturnedModel &_model;
};
