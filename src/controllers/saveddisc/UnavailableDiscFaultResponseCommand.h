#pragma once

#include "framework/Command.h"

class Injector;
class SystemErrorEvent;
class UnavailableDiscQueueModel;

// Ends the loading of the saved disc titles after a failed request; the screen shows the error.
class UnavailableDiscFaultResponseCommand : public Command
{
public:
    UnavailableDiscFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    UnavailableDiscQueueModel &_model;
};
