#pragma once

#include "framework/Command.h"

class Injector;
class ServiceListResponse;
class BrowseModel;

// Hands a page of a node's titles to the browse model.
class BrowseCategoryResponseCommand : public Command
{
public:
    BrowseCategoryResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    BrowseModel &_model;
};
