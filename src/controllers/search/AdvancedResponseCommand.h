#pragma once

#include "framework/Command.h"

class AdvancedSearchModel;
class Injector;
class ServiceListResponse;

// Hands a page of the advanced search to its model.
class AdvancedResponseCommand : public Command
{
public:
    AdvancedResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    AdvancedSearchModel &_model;
};
