/*
 * Delegates the logout to the authentication service; no model is cleared here, and the event is
 * not read.
 */
#include "controllers/auth/LogoutUserCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "services/AuthService.h"

LogoutUserCommand::LogoutUserCommand(const RequestDataEvent &, Injector &injector) : _authService(injector.get<AuthService>()) { }

void LogoutUserCommand::execute()
{
    _authService.logout();
}
