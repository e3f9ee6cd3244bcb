#pragma once

#include "framework/Command.h"

class Injector;
class SystemErrorEvent;
class UnavailableInstantQueueModel;

// Ends the loading of the saved instant titles after a failed request; the screen shows the error.
class UnavailableInstantFaultResponseCommand : public Command
{
public:
    UnavailableInstantFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    UnavailableInstantQueueModel &_model;
};
