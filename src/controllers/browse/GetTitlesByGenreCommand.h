#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class BrowseCategoryService;
class UserModel;

// Asks for a page of the node the event carries: by its genre, or by its feed when it has none;
// at most 50 titles, in the formats the settings include.
class GetTitlesByGenreCommand : public Command
{
public:
    GetTitlesByGenreCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    BrowseCategoryService &_service;
    const UserModel &_userModel;
};
