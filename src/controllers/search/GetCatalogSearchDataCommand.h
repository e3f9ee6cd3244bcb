#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class CatalogSearchService;
class UserModel;

// Asks for a page of the title search: the term and start index of the event, the version, format filter,
// expansions and page size of the settings.
class GetCatalogSearchDataCommand : public Command
{
public:
    GetCatalogSearchDataCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    CatalogSearchService &_service;
    const UserModel &_userModel;
};
