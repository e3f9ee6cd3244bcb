#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class BrowseCategoryService;

// Sets the selected node's entries, or the root's, on the browse model within the dispatch.
class GetCategoriesCommand : public Command
{
public:
    GetCategoriesCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    BrowseCategoryService &_service;
};
