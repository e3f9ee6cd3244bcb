#pragma once

#include "framework/Command.h"

class AdvancedSearchModel;
class Injector;
class SystemErrorEvent;

// Ends the loading of the advanced search after a failed request.
class AdvancedFaultResponseCommand : public Command
{
public:
    AdvancedFaultResponseCommand(const SystemErrorEvent &event, Injector &injector);
    void execute() override;

private:
    AdvancedSearchModel &_model;
};
