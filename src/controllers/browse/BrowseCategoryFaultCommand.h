#pragma once

#include "framework/Command.h"

class Injector;
class SystemErrorEvent;
class BrowseModel;

// Ends the browse model's loading after a failed request; the page stays, the screen shows the
// error.
class BrowseCategoryFaultCommand : public Command
{
public:
    BrowseCategoryFaultCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    BrowseModel &_model;
};
