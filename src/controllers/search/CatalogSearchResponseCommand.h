#pragma once

#include "framework/Command.h"

class Injector;
class ServiceListResponse;
class CatalogModel;

// Hands a page of the title search to its model.
class CatalogSearchResponseCommand : public Command
{
public:
    CatalogSearchResponseCommand(const ServiceListResponse &event, Injector &injector);
    void execute() override;

private:
    const ServiceListResponse &_event;
    CatalogModel &_model;
};
