#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class BrowseCategoryService;
class BrowseModel;

// Asks for the title states of the rows of the browse page.
class GetBrowseTitleStatesCommand : public Command
{
public:
    GetBrowseTitleStatesCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    BrowseCategoryService &_service;
    const BrowseModel &_model;
};
