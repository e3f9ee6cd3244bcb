#pragma once

#include "framework/Command.h"

class AuthService;
class RequestDataEvent;
class Injector;

// Asks the API client for a request token.
class GetTokenCommand : public Command
{
public:
    GetTokenCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    AuthService &_authService;
};
