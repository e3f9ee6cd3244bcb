#pragma once

#include "framework/Command.h"

class DiscQueueModel;
class Injector;
class SystemErrorEvent;

// A failed call of the disc queue ends the model's request.
class DiscFaultResponseCommand : public Command
{
public:
    DiscFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    DiscQueueModel &_model;
};
