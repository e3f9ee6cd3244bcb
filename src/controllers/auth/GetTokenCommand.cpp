/*
 * Starts the token call on the authentication service; the event serves only as the trigger and is
 * ignored.
 */
#include "controllers/auth/GetTokenCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "services/AuthService.h"

GetTokenCommand::GetTokenCommand(const RequestDataEvent &, Injector &injector) : _authService(injector.get<AuthService>()) { }

void GetTokenCommand::execute()
{
    _authService.getToken();
}
