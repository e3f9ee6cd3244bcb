/*
 * Runs the sign-in as three separate calls: request token, access token, subscriber. Each public
 * getter raises a pending flag, makes its API object on first use and sends; the answer comes back
 * to a listener here, which lowers the flag, tracks a fault and passes the outcome to the session
 * model. The flags are shared with logout, which uses them to tell what there is to cancel. The
 * next call is not started from here: whoever watches the model does that.
 */
#include "services/AuthService.h"

#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/AuthenticationModel.h"
#include "platform/Redactor.h"
#include "utils/TrackingLabelUtil.h"
#include "webapis/events/AccessTokenResultEvent.h"
#include "webapis/events/AuthenticationResultEvent.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/UsersResultEvent.h"
#include "webapis/services/AccessTokenService.h"
#include "webapis/services/AuthenticationService.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/services/UserService.h"

#include <utility>

using namespace Qt::StringLiterals;

QString AuthService::CALLBACK_LINK()
{
    // Joined anew at each call, so it follows the current configuration. The path brings its own
    // leading slash.
    return ServiceEnvironment::current().configuration.value(Configuration::MakerBase) + CALLBACK_PATH;
}

AuthService::AuthService(Injector &injector)
    : _bus(injector.get<EventDispatcher>()), _model(injector.get<AuthenticationModel>())
{
}

// Defined here because the header only forward-declares the API classes, and unique_ptr needs the
// complete types to delete them.
AuthService::~AuthService() = default;

// The template spares three copies of the same call. It is private and used in this source file
// alone, so its body can stay out of the header.
template<class S>
void AuthService::giveConsumer(S &service) const
{
    const Configuration &configuration = ServiceEnvironment::current().configuration;
    service.setConsumerKey(configuration.value(Configuration::ConsumerKey),
                           configuration.value(Configuration::ConsumerSecret));
}

AuthenticationService &AuthService::authenticationService()
{
    // The listeners are attached together with the object's creation, so later calls reuse both
    // and an answer is not handled once per call made.
    if (!_authenticationService) {
        _authenticationService = std::make_unique<AuthenticationService>();
        _authenticationService->addEventListener(AuthenticationResultEvent::RESULT, this,
                                                 &AuthService::_onAuthenticationService_ResultHandler);
        _authenticationService->addEventListener(NetflixFaultEvent::FAULT, this,
                                                 &AuthService::_onAuthenticationService_FaultHandler);
        // The access token, the subscriber id and record are kept between runs.
        _authenticationService->setAutoSaveAuthorization(true);
        giveConsumer(*_authenticationService);
    }
    return *_authenticationService;
}

AccessTokenService &AuthService::accessTokenService()
{
    if (!_accessTokenService) {
        _accessTokenService = std::make_unique<AccessTokenService>();
        _accessTokenService->addEventListener(AccessTokenResultEvent::RESULT, this,
                                              &AuthService::_onAccessTokenService_ResultHandler);
        _accessTokenService->addEventListener(NetflixFaultEvent::FAULT, this,
                                              &AuthService::_onAccessTokenService_FaultHandler);
        giveConsumer(*_accessTokenService);
    }
    return *_accessTokenService;
}

UserService &AuthService::userService()
{
    if (!_userService) {
        _userService = std::make_unique<UserService>();
        _userService->addEventListener(UsersResultEvent::USER_RESULT, this, &AuthService::_onUserService_UserResultHandler);
        _userService->addEventListener(NetflixFaultEvent::FAULT, this, &AuthService::_onUserService_FaultHandler);
        giveConsumer(*_userService);
    }
    return *_userService;
}

void AuthService::getToken()
{
    // Raised before the call: if the call failed at once, the fault handler would lower the flag
    // inside it, and raising it afterwards would leave a finished request marked as out.
    _tokenPending = true;
    authenticationService().requestToken(CALLBACK_LINK());
}

void AuthService::getAccessToken()
{
    _accessTokenPending = true;
    accessTokenService().getAccessToken();
}

void AuthService::getUser()
{
    _userPending = true;
    userService().getUserInfo();
}

void AuthService::logout()
{
    // Each answer ends its pending state before it is handed on, so none of these runs inside
    // the dispatch of the object it cancels.
    if (std::exchange(_tokenPending, false))
        _authenticationService->cancel();
    // A raised flag also means the pointer is set, since the getter that raised it went on to
    // create the object; no null test is needed.
    if (std::exchange(_accessTokenPending, false))
        _accessTokenService->cancel();
    if (std::exchange(_userPending, false))
        _userService->cancel();
    // Goes through the accessor because no subscriber may have been asked for in this run; the
    // object is then made just to log out.
    userService().logout();
}

void AuthService::track(const QString &action, const NetflixFaultEvent &fault)
{
    // The detail may be a loader's text; nothing secret may reach the collector.
    _bus.dispatchEvent(TrackEvent(TrackEvent::EVENT, TrackingLabelUtil::FAULT, action,
                                  Redactor::redact(fault.fault().faultDetail())));
}

void AuthService::_onAuthenticationService_ResultHandler(const AuthenticationResultEvent &event)
{
    // Lowered before the model is told. If a listener of the model starts a new token request from
    // here, lowering the flag afterwards would wipe the new request's mark.
    _tokenPending = false;
    _model.tokenReceived(true, event.accessTokenExists());
}

void AuthService::_onAuthenticationService_FaultHandler(const NetflixFaultEvent &event)
{
    _tokenPending = false;
    track(u"authError"_s, event);
    // The pointer leads to the event being dispatched, so it is good only for the length of this
    // call.
    _model.tokenReceived(false, false, &event);
}

void AuthService::_onAccessTokenService_ResultHandler(const AccessTokenResultEvent &event)
{
    _accessTokenPending = false;
    // Both the key and the user id must be present and not empty. A key with an empty user id is
    // not granted: the model hears the same false as after a fault, but nothing is tracked.
    const bool granted = event.accessTokenKey() && !event.accessTokenKey()->isEmpty() && event.userId()
                      && !event.userId()->isEmpty();
    _model.setAccessToken(granted);
}

void AuthService::_onAccessTokenService_FaultHandler(const NetflixFaultEvent &event)
{
    _accessTokenPending = false;
    track(u"accessTokenError"_s, event);
    _model.setAccessToken(false);
}

void AuthService::_onUserService_UserResultHandler(const UsersResultEvent &event)
{
    _userPending = false;
    _model.userReceived(event.user());
}

void AuthService::_onUserService_FaultHandler(const NetflixFaultEvent &event)
{
    _userPending = false;
    track(u"userError"_s, event);
    // A null subscriber together with the fault marks the failure; the result handler passes the
    // subscriber alone.
    _model.userReceived(nullptr, &event);
}
