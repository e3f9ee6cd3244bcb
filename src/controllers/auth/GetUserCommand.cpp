/*
 * Passes the request straight to the authentication service, with nothing taken from the event
 * that triggers it.
 */
#include "controllers/auth/GetUserCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "services/AuthService.h"

GetUserCommand::GetUserCommand(const RequestDataEvent &, Injector &injector) : _authService(injector.get<AuthService>()) { }

void GetUserCommand::execute()
{
    _authService.getUser();
}
