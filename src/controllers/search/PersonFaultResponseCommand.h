#pragma once

#include "framework/Command.h"

class Injector;
class SystemErrorEvent;
class PersonModel;

// Ends the loading of the people search after a failed request; the screen shows the error.
class PersonFaultResponseCommand : public Command
{
public:
    PersonFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    PersonModel &_model;
};
