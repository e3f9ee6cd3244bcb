#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class PersonService;
class UserModel;

// Asks for a page of the people search: the term and start index of the event, the page-size setting long.
class GetPeopleDataCommand : public Command
{
public:
    GetPeopleDataCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    PersonService &_service;
    const UserModel &_userModel;
};
