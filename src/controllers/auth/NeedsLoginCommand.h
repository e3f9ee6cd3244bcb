/*
 * Turns a model notice into a view change, holding only a reference to the state model, which must
 * outlive the command.
 */
#pragma once

#include "framework/Command.h"

class ApplicationStateModel;
class ModelUpdateEvent;
class Injector;

// Brings up the login screen.
class NeedsLoginCommand : public Command
{
public:
    NeedsLoginCommand(const ModelUpdateEvent &event, Injector &injector);
    void execute() override;

private:
    ApplicationStateModel &_applicationStateModel;
};
