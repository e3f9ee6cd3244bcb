#pragma once

#include "framework/Command.h"

class Injector;
class RequestDataEvent;
class SeasonsModel;
class SeasonsService;
class UserModel;

// Asks for the discs of the season chosen in the seasons model; nothing without one.
class GetSeasonsCommand : public Command
{
public:
    GetSeasonsCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    const SeasonsModel &_model;
    SeasonsService &_service;
    const UserModel &_userModel;
};
