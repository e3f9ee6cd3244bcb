#pragma once

#include "framework/Command.h"

class Injector;
class ModelUpdateEvent;

// Runs when the sign-in sequence completes. It has nothing to do: the application mediator moves
// on from the loading and login screens on the same notice.
class LoadingCompleteCommand : public Command
{
public:
    LoadingCompleteCommand(const ModelUpdateEvent &event, Injector &injector);
    void execute() override { }
};
