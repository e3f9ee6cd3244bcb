#pragma once

#include <QString>

#include <memory>

class AccessTokenResultEvent;
class AccessTokenService;
class AuthenticationModel;
class AuthenticationResultEvent;
class AuthenticationService;
class EventDispatcher;
class Injector;
class NetflixFaultEvent;
class UserService;
class UsersResultEvent;

// Drives the API client's three sign-in calls and hands their answers to the session model.
// Each service object is made on first use, with the consumer key and secret of the
// configuration, and kept; faults also go out as analytics events.
class AuthService
{
public:
    static inline const QString CALLBACK_PATH = QStringLiteral("/vandry/loginComplete.html");

    // The login-complete address on the maker's web site: the OAuth callback of the request
    // token, and what the login screen waits for.
    static QString CALLBACK_LINK();

    explicit AuthService(Injector &injector);
    ~AuthService();
    AuthService(const AuthService &) = delete;
    AuthService &operator=(const AuthService &) = delete;

    void getToken();
    void getAccessToken();
    void getUser();
    // The client forgets its credentials; every sign-in call still out (request token, access
    // token, subscriber) is cancelled first, so no answer can sign anybody in again.
    void logout();

private:
    AuthenticationService &authenticationService();
    AccessTokenService &accessTokenService();
    UserService &userService();
    template<class S>
    void giveConsumer(S &service) const;
    void track(const QString &action, const NetflixFaultEvent &fault);

    void _onAuthenticationService_ResultHandler(const AuthenticationResultEvent &event);
    void _onAuthenticationService_FaultHandler(const NetflixFaultEvent &event);
    void _onAccessTokenService_ResultHandler(const AccessTokenResultEvent &event);
    void _onAccessTokenService_FaultHandler(const NetflixFaultEvent &event);
    void _onUserService_UserResultHandler(const UsersResultEvent &event);
    void _onUserService_FaultHandler(const NetflixFaultEvent &event);

    EventDispatcher &_bus;
    AuthenticationModel &_model;
    std::unique_ptr<AuthenticationService> _authenticationService;
    std::unique_ptr<AccessTokenService> _accessTokenService;
    std::unique_ptr<UserService> _userService;
    // A call is out: cancelled only then, so a logout inside an answer never touches the object
    // that is dispatching it.
    bool _tokenPending = false;
    bool _accessTokenPending = false;
    bool _userPending = false;
};
