#pragma once

#include "framework/Command.h"

class AdvancedSearchService;
class Injector;
class RequestDataEvent;
class UserModel;

// Asks for a page of the advanced search: from the event's start index, the page-size setting
// long, for the event's term.
class GetAdvancedSearchDataCommand : public Command
{
public:
    GetAdvancedSearchDataCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    AdvancedSearchService &_service;
    const UserModel &_userModel;
};
