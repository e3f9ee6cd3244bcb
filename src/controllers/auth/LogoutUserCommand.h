#pragma once

#include "framework/Command.h"

class AuthService;
class RequestDataEvent;
class Injector;

// Ends every request of the sign-in, its own calls included, and makes the API client forget its
// credentials.
class LogoutUserCommand : public Command
{
public:
    LogoutUserCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    Injector &_injector;
    AuthService &_authService;
};
