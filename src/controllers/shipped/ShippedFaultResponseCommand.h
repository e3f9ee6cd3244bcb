#pragma once

#include "framework/Command.h"

class Injector;
class SystemErrorEvent;
class ShippedModel;

// Ends the loading of the discs shipped after a failed request; the screen shows the error.
class ShippedFaultResponseCommand : public Command
{
public:
    ShippedFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    ShippedModel &_model;
};
