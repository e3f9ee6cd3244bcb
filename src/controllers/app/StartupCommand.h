#pragma once

#include "framework/Command.h"

class BrowseModel;
class ContextEvent;
class Injector;

// Run once the context has started: has the genre tree built anew, whatever the store restored.
class StartupCommand : public Command
{
public:
    StartupCommand(const ContextEvent &event, Injector &injector);
    void execute() override;

private:
    BrowseModel &_model;
};
