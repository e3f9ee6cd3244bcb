#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class BrowseCategoryService;

// Builds the genre tree afresh into the browse model.
class GetMainBrowseCategoriesCommand : public Command
{
public:
    GetMainBrowseCategoriesCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    BrowseCategoryService &_service;
};
