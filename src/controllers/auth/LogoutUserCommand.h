#pragma once

#include "framework/Command.h"

class AuthService;
class RequestDataEvent;
class Injector;

// Makes the API client forget its credentials, once its sign-in calls still out are cancelled.
class LogoutUserCommand : public Command
{
public:
    LogoutUserCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    AuthService &_authService;
};
