/*
 * Keeps only a reference to the authentication service, so that service must outlive the command;
 * the event is not stored.
 */
#pragma once

#include "framework/Command.h"

class AuthService;
class RequestDataEvent;
class Injector;

// Fetches the subscriber record.
class GetUserCommand : public Command
{
public:
    GetUserCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    AuthService &_authService;
};
