/*
 * Forwards the request to the authentication service; the event is not read, as the call takes no
 * arguments.
 */
#include "controllers/auth/GetAccessTokenCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "services/AuthService.h"

GetAccessTokenCommand::GetAccessTokenCommand(const RequestDataEvent &, Injector &injector) : _authService(injector.get<AuthService>()) { }

void GetAccessTokenCommand::execute()
{
    _authService.getAccessToken();
}
