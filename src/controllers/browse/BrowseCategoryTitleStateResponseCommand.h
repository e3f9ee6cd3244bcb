#pragma once

#include "framework/Command.h"

class Injector;
class ServiceListResponse;
class BrowseModel;

// Hands the title states of the browse page's rows to the browse model.
class BrowseCategoryTitleStateResponseCommand : public Command
{
public:
    BrowseCategoryTitleStateResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    BrowseModel &_model;
};
