#pragma once

#include "framework/Command.h"

class Injector;
class InstantQueueModel;
class SystemErrorEvent;

// A failed call of the instant queue ends the model's request.
class InstantFaultResponseCommand : public Command
{
public:
    InstantFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    InstantQueueModel &_model;
};
