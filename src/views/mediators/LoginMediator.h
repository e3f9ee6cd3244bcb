#pragma once

#include "framework/Mediator.h"
#include "platform/WebView.h"
#include "views/LoginView.h"
#include "views/components/ErrorAlert.h"

#include <QPointer>
#include <QUrl>

#include <memory>

class AuthenticationService;
class CloseAlertEvent;
class Injector;
class ModelUpdateEvent;
class SystemErrorEvent;

// Shows the service's login page over the login screen and tells the session when the page has
// sent the browser to the login-complete address of the pending sign-in.
class LoginMediator : public Mediator
{
    Q_OBJECT

public:
    LoginMediator(LoginView &view, Injector &injector);
    ~LoginMediator() override;

    // Null before registration and once the page is no longer needed.
    WebView *webView() const { return _webView; }

public Q_SLOTS:
    // On a desktop the window losing the focus leaves the application in the foreground; only
    // being sent away (suspended, hidden) ends it.
    void onApplicationStateChanged(Qt::ApplicationState state);

protected:
    void onRegister() override;
    void onRemove() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void removeWebView();
    void updateViewport();
    void offerSignInAgain(const SystemErrorEvent &event);
    void showError(const SystemErrorEvent &event);

    void _onWebView_LocationChangingHandler(const QUrl &url);
    void _onAuthenticationModel_AccessTokenChangeHandler(const ModelUpdateEvent &event);
    void _onSession_AuthErrorHandler(const SystemErrorEvent &event);
    void _onQueue_ErrorHandler(const SystemErrorEvent &event);
    void _onErrorContainer_CloseHandler(const CloseAlertEvent &event);
    void _onSignInAgain_ClickedHandler();

    QPointer<LoginView> _loginView;
    QPointer<ErrorAlert> _errorContainer;
    std::unique_ptr<AuthenticationService> _authenticationService;
    QPointer<WebView> _webView;
};
