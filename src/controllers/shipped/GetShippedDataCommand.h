#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class ShippedService;
class UserModel;

// Asks for a page of the discs shipped: from the event's start index, the page-size setting long.
class GetShippedDataCommand : public Command
{
public:
    GetShippedDataCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const RequestDataEvent &_event;
    ShippedService &_service;
    const UserModel &_userModel;
};
