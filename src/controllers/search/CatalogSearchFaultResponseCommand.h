#pragma once

#include "framework/Command.h"

class Injector;
class SystemErrorEvent;
class CatalogModel;

// Ends the loading of the title search after a failed request; the screen shows the error.
class CatalogSearchFaultResponseCommand : public Command
{
public:
    CatalogSearchFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    CatalogModel &_model;
};
