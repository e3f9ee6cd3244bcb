#pragma once

#include "framework/Command.h"

class Injector;
class SystemErrorEvent;
class WatchedModel;

// Ends the loading of the titles watched after a failed request; the screen shows the error.
class WatchedFaultResponseCommand : public Command
{
public:
    WatchedFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    WatchedModel &_model;
};
