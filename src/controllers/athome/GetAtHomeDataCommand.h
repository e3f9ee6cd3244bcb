#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class AtHomeService;
class UserModel;

// Asks for a page of the discs at home: from the event's start index, the page-size setting long.
class GetAtHomeDataCommand : public Command
{
public:
    GetAtHomeDataCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    AtHomeService &_service;
    const UserModel &_userModel;
};
