#pragma once

#include "framework/Command.h"

class AuthService;
class RequestDataEvent;
class Injector;

// Exchanges the authorized request token for the access token.
class GetAccessTokenCommand : public Command
{
public:
    GetAccessTokenCommand(const RequestDataEvent &event, Injector &injector);
    void execute() override;

private:
    AuthService &_authService;
};
