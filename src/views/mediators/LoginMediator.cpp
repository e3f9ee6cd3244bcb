#include "views/mediators/LoginMediator.h"

#include "events/CloseAlertEvent.h"
#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/AuthenticationModel.h"
#include "platform/Device.h"
#include "platform/WebView.h"
#include "services/AuthService.h"
#include "utils/ViewUtil.h"
#include "views/LoginView.h"
#include "views/components/ErrorAlert.h"
#include "webapis/services/AuthenticationService.h"
#include "webapis/services/ServiceStorage.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace {

// The login-complete address of our own pending sign-in, compared part by part: a prefix test
// would take "...loginComplete.html.evil.example" or an address with the callback in its query,
// and any page could finish a sign-in it never started without the token check.
bool isLoginComplete(const QUrl &url, const QUrl &callback, const QString &pendingToken)
{
    if (pendingToken.isEmpty() || !url.isValid() || !callback.isValid())
        return false;
    const int defaultPort = callback.scheme() == u"https"_s ? 443 : 80;
    if (url.scheme() != callback.scheme() || url.host() != callback.host()
        || url.port(defaultPort) != callback.port(defaultPort) || url.path() != callback.path())
        return false;
    return QUrlQuery(url).queryItemValue(u"oauth_token"_s, QUrl::FullyDecoded) == pendingToken;
}

} // namespace

LoginMediator::LoginMediator(LoginView &view, Injector &)
    : _loginView(&view), _errorContainer(view.errorContainer)
{
}

LoginMediator::~LoginMediator() = default;

void LoginMediator::onRegister()
{
    bus().dispatchEvent(TrackEvent(TrackEvent::PAGE, ViewUtil::LOGIN_VIEW));

    _loginView->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &LoginMediator::onApplicationStateChanged);
    bus().addEventListener(SystemErrorEvent::DISC_QUEUE_ERROR, this, &LoginMediator::_onQueue_ErrorHandler);
    bus().addEventListener(SystemErrorEvent::INSTANT_QUEUE_ERROR, this, &LoginMediator::_onQueue_ErrorHandler);
    bus().addEventListener(SystemErrorEvent::AUTH_ERROR, this, &LoginMediator::_onSession_AuthErrorHandler);
    bus().addEventListener(ModelUpdateEvent::ACCESS_TOKEN_MODEL_CHANGE, this,
                           &LoginMediator::_onAuthenticationModel_AccessTokenChangeHandler);
    _errorContainer->addEventListener(CloseAlertEvent::CLOSE, this, &LoginMediator::_onErrorContainer_CloseHandler);
    connect(_loginView->signInAgainButton, &QPushButton::clicked, this, &LoginMediator::_onSignInAgain_ClickedHandler);

    _authenticationService = std::make_unique<AuthenticationService>();

    // Sent back here because the stored sign-in was refused: say so above the page.
    AuthenticationModel &session = injector().get<AuthenticationModel>();
    if (const auto &refused = session.refusedSignIn()) {
        _errorContainer->addError(*refused, AuthenticationModel::SIGN_IN_REFUSED);
        _errorContainer->show();
    } else if (const std::optional<ServiceFault> notice = session.takeStoreNotice()) {
        // Left by the sign-out that led here (its keyring entry stayed), before any menu could
        // show it. One that comes during this sign-in is the menu's to show.
        _errorContainer->addError(*notice, notice->faultDetail());
        _errorContainer->show();
    }

    _webView = new WebView(this);
    updateViewport();
    _webView->attach(_loginView->window());
    connect(_webView, &WebView::locationChanging, this, &LoginMediator::_onWebView_LocationChangingHandler);
    _webView->load(QUrl::fromEncoded(_authenticationService->getAuthorizationURL().toUtf8(), QUrl::StrictMode));
}

void LoginMediator::onRemove()
{
    removeWebView();
    disconnect(qGuiApp, nullptr, this, nullptr);
    // Null when the view is already being destroyed.
    if (view()) {
        _loginView->removeEventFilter(this);
        disconnect(_loginView->signInAgainButton, nullptr, this, nullptr);
    }
    if (_errorContainer)
        _errorContainer->removeAllEventListeners(this);
}

void LoginMediator::removeWebView()
{
    WebView *web = _webView;
    _webView.clear();
    if (!web)
        return;
    disconnect(web, nullptr, this, nullptr);
    web->detach();
    // The engine may be inside one of its own calls to us.
    web->deleteLater();
}

void LoginMediator::updateViewport()
{
    if (!_webView || !_loginView)
        return;
    // The content area, under the action bar and under a shown alert, in the window's coordinates.
    QWidget *content = _loginView->content();
    QRect area = content->rect();
    if (_errorContainer && _errorContainer->isVisibleTo(content)) {
        content->layout()->activate();
        area.setTop(_errorContainer->geometry().bottom() + 1);
    }
    _webView->setViewport(QRect(content->mapTo(_loginView->window(), area.topLeft()), area.size()));
}

bool LoginMediator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _loginView && event->type() == QEvent::Resize)
        updateViewport();
    return Mediator::eventFilter(watched, event);
}

void LoginMediator::onApplicationStateChanged(Qt::ApplicationState state)
{
    if (!isRegistered())
        return;
    if (state == Qt::ApplicationSuspended || state == Qt::ApplicationHidden)
        injector().get<Device>().exitApplication();
}

void LoginMediator::_onWebView_LocationChangingHandler(const QUrl &url)
{
    if (!isRegistered() || !_webView)
        return;
    if (!isLoginComplete(url, QUrl(AuthService::CALLBACK_LINK()), ServiceStorage::getInstance().oauthToken()))
        return;
    bus().dispatchEvent(TrackEvent(TrackEvent::EVENT, ViewUtil::LOGIN_VIEW, u"login"_s, u"successfulLogin"_s));
    injector().get<AuthenticationModel>().getAccessToken();
}

void LoginMediator::_onAuthenticationModel_AccessTokenChangeHandler(const ModelUpdateEvent &)
{
    if (injector().get<AuthenticationModel>().receivedAccessToken()) {
        removeWebView();
        return;
    }
    if (_webView)
        _webView->load(QUrl::fromEncoded(_authenticationService->getAuthorizationURL().toUtf8(), QUrl::StrictMode));
}

void LoginMediator::_onSession_AuthErrorHandler(const SystemErrorEvent &event)
{
    offerSignInAgain(event);
}

void LoginMediator::_onQueue_ErrorHandler(const SystemErrorEvent &event)
{
    // A failed preload would leave the subscriber here with nothing to do but read the alert.
    offerSignInAgain(event);
}

void LoginMediator::offerSignInAgain(const SystemErrorEvent &event)
{
    // The page's request token is spent; the page would also cover the alert.
    removeWebView();
    showError(event);
    _loginView->statusLabel->hide();
    _loginView->signInAgainButton->show();
}

void LoginMediator::showError(const SystemErrorEvent &event)
{
    _errorContainer->addError(event.fault(), event.details());
    _errorContainer->show();
    updateViewport();
}

void LoginMediator::_onErrorContainer_CloseHandler(const CloseAlertEvent &)
{
    _loginView->setFocus();
    _errorContainer->hide();
    updateViewport();
}

void LoginMediator::_onSignInAgain_ClickedHandler()
{
    if (!isRegistered())
        return;
    _loginView->signInAgainButton->hide();
    _loginView->statusLabel->show();
    _errorContainer->hide();
    // The client still holds the access token of the failed sign-in, so a bare request token would
    // only fetch the subscriber again; from a clean slate the session asks for the login page.
    AuthenticationModel &session = injector().get<AuthenticationModel>();
    session.clearApplicationData();
    session.getToken();
}
