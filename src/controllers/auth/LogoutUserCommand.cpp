#include "controllers/auth/LogoutUserCommand.h"

#include "controllers/auth/SignInRequests.h"
#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "services/AuthService.h"

LogoutUserCommand::LogoutUserCommand(const RequestDataEvent &, Injector &injector) : _injector(injector), _authService(injector.get<AuthService>()) { }

void LogoutUserCommand::execute()
{
    // Nothing the leaving sign-in asked for may arrive once the credentials are gone.
    SignInRequests::cancel(_injector);
    _authService.logout();
}
