/*
 * Keeps the home screen wired only while it is in use. setUp and tearDown are the two halves of
 * one cycle under _isSetUp: whatever the guarded part of setUp connects or registers, tearDown has
 * to take back. The section buttons hide the banner and then ask the state model to move, while
 * the Menu and Back keys and touches toggle the overlay menu through the banner. Time errors and
 * the session's store notice both end in the screen's one alert.
 */
#include "views/mediators/MainMenuMediator.h"

#include "events/CloseAlertEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/ApplicationStateModel.h"
#include "models/AuthenticationModel.h"
#include "platform/Configuration.h"
#include "platform/TouchInteractionFilter.h"
#include "platform/UrlOpener.h"
#include "platform/ViewNavigator.h"
#include "platform/WebViewSource.h"
#include "utils/ViewUtil.h"
#include "views/MainMenuView.h"
#include "views/components/ErrorAlert.h"
#include "webapis/vo/NetflixUser.h"

#include <QPushButton>
#include <QToolButton>

#include <utility>

using namespace Qt::StringLiterals;

MainMenuMediator::MainMenuMediator(MainMenuView &view, Injector &injector)
    : _view(view),
      _authenticationModel(injector.get<AuthenticationModel>()),
      _stateModel(injector.get<ApplicationStateModel>()),
      _hardwareKeys(injector.get<HardwareKeys>()),
      _configuration(injector.get<Configuration>()),
      _banner(*view.adHolder, injector.get<UrlOpener>(), injector.get<WebViewSource>())
{
    // Made once here and kept out of _connections, so it outlasts every tear-down and is not
    // doubled by a later set-up.
    connect(&_banner, &AdvertisementBanner::openFailed, this,
            [this](const QUrl &address) { _view.errorContainer->showOpenFailure(address); });
}

void MainMenuMediator::onRegister()
{
    // May be null; the screen is then set up by its registration and torn down by its removal
    // alone.
    _navigator = ViewNavigator::navigatorOf(&_view);
    if (_navigator) {
        // The signal names the activated view, which can be another screen of the same navigator,
        // hence the comparison.
        connect(_navigator, &ViewNavigator::viewActivated, this, [this](QWidget *view) {
            if (view == &_view)
                setUp();
        });
        connect(_navigator, &ViewNavigator::viewDeactivated, this, [this](QWidget *view) {
            if (view == &_view)
                tearDown();
        });
    }
    // Registration does not wait for viewActivated. If that signal follows, _isSetUp keeps the
    // buttons from being connected twice, which would move twice on one click.
    setUp();
    bus().dispatchEvent(TrackEvent(TrackEvent::PAGE, ViewUtil::MAIN_MENU_VIEW));
}

void MainMenuMediator::onRemove()
{
    // May follow a tearDown from deactivation; the guarded part is then skipped.
    tearDown();
    if (_navigator)
        disconnect(_navigator, nullptr, this, nullptr);
    _navigator = nullptr;
}

void MainMenuMediator::setUp()
{
    // Everything in this block adds a handler or connection, so it must run once per cycle. What
    // follows the block is repeated on every call.
    if (!_isSetUp) {
        _isSetUp = true;
        wireButtons();
        _hardwareKeys.addScreenHandler(this, [this](HardwareKeys::Key key, HardwareKeys::Phase phase) {
            return onKey(key, phase);
        });
        _touchFilter = new TouchInteractionFilter(_view.buttonsGroup);
        // A touch among the buttons closes an open menu. Without the hidden test the toggle would
        // open a closed one.
        _connections << connect(_touchFilter, &TouchInteractionFilter::touchInteractionStarted, this, [this] {
            if (!_view.menuGroup->isHidden())
                _banner.toggleMenu(*_view.menuGroup);
        });
        _connections << connect(&_view, &ScreenView::currentStateChanged, &_banner,
                                &AdvertisementBanner::positionNextFrame);
        bus().addEventListener(SystemErrorEvent::TIME_ERROR, this, &MainMenuMediator::onTimeError);
        bus().addEventListener(SystemErrorEvent::SECRET_STORE_ERROR, this, &MainMenuMediator::onStoreNotice);
        _view.errorContainer->addEventListener(CloseAlertEvent::CLOSE, this, &MainMenuMediator::onAlertClose);
        // Picks up a notice left before the listener above was in place; later ones come through
        // onStoreNotice.
        showStoreNotice();
    }
    _banner.create(AdvertisementBanner::address(_configuration, _view.environment().applicationDPI(),
                                                u"dpi-adsense.html"_s));
    // The user may have changed while the screen was inactive, so the buttons are worked out again
    // on each activation.
    updateDiscButtons();
}

void MainMenuMediator::tearDown()
{
    if (_isSetUp) {
        _isSetUp = false;
        // as_const keeps the loop from detaching the shared list.
        for (const QMetaObject::Connection &connection : std::as_const(_connections))
            disconnect(connection);
        _connections.clear();
        _hardwareKeys.removeHandlers(this);
        // The pointer is null if the screen has already destroyed the filter, and deleting null
        // does nothing. A new filter is made by the next setUp.
        delete _touchFilter.data();
        bus().removeEventListener(SystemErrorEvent::TIME_ERROR, this, &MainMenuMediator::onTimeError);
        bus().removeEventListener(SystemErrorEvent::SECRET_STORE_ERROR, this, &MainMenuMediator::onStoreNotice);
        // A screen destroyed without a removal notice has taken its alert with it.
        if (view())
            _view.errorContainer->removeEventListener(CloseAlertEvent::CLOSE, this, &MainMenuMediator::onAlertClose);
    }
    _banner.destroy();
}

void MainMenuMediator::wireButtons()
{
    // Logout is not in this table, because it changes the session and does not move to a view
    // itself.
    const QList<std::pair<QAbstractButton *, QString>> moves{
            {_view.searchButton, ViewUtil::SEARCH_VIEW},
            {_view.instantQueueButton, ViewUtil::INSTANT_QUEUE_VIEW},
            {_view.discQueueButton, ViewUtil::DISC_QUEUE_VIEW},
            {_view.atHomeButton, ViewUtil::AT_HOME_VIEW},
            {_view.recommendationButton, ViewUtil::RECOMMENDATIONS_VIEW},
            {_view.shippedButton, ViewUtil::SHIPPED_VIEW},
            {_view.watchedButton, ViewUtil::WATCHED_VIEW},
            {_view.returnedButton, ViewUtil::RETURNED_VIEW},
            {_view.browseButton, ViewUtil::BROWSE_VIEW},
            {_view.unavailableDiscQueueButton, ViewUtil::UNAVAILABLE_DISC_QUEUE_VIEW},
            {_view.unavailableInstantQueueButton, ViewUtil::UNAVAILABLE_INSTANT_QUEUE_VIEW},
            {_view.personButton, ViewUtil::PEOPLE_VIEW},
            {_view.creditsButton, ViewUtil::CREDITS_VIEW},
    };
    for (const auto &[button, name] : moves) {
        // The name is copied into the lambda, since the table is gone once this method returns but
        // the click comes later.
        _connections << connect(button, &QAbstractButton::clicked, this, [this, name = name] {
            _banner.hide();
            _stateModel.moveToView(name);
        });
    }
    _connections << connect(_view.logoutButton, &QAbstractButton::clicked, this, [this] {
        _banner.hide();
        _authenticationModel.logoutUser();
        // The menu stays on screen with no user held: its disc sections go out of reach now.
        updateDiscButtons();
    });
}

void MainMenuMediator::updateDiscButtons()
{
    const std::shared_ptr<NetflixUser> &user = _authenticationModel.user();
    // Without a user, or with an allowance of 0, the five disc buttons are disabled; with an
    // allowance of 3 they are enabled. The other sections do not depend on it.
    const bool hasDiscs = user && user->accountMaxNumberOfDiscs > 0;
    for (QToolButton *button : {_view.discQueueButton, _view.atHomeButton, _view.shippedButton, _view.returnedButton,
                                _view.unavailableDiscQueueButton})
        button->setEnabled(hasDiscs);
}

bool MainMenuMediator::onKey(HardwareKeys::Key key, HardwareKeys::Phase phase)
{
    // Acting on one phase only keeps a single press from toggling the menu more than once.
    if (phase != HardwareKeys::Phase::Down)
        return false;
    switch (key) {
    case HardwareKeys::Key::Menu:
        _banner.toggleMenu(*_view.menuGroup);
        return true;
    case HardwareKeys::Key::Back:
        // Closing the menu is all a back does while it is open; otherwise the application decides.
        if (_view.menuGroup->isHidden())
            return false;
        // The menu is known to be visible here, so the toggle can only close it.
        _banner.toggleMenu(*_view.menuGroup);
        return true;
    default:
        return false;
    }
}

void MainMenuMediator::onTimeError(const SystemErrorEvent &event)
{
    _view.errorContainer->addError(event.fault(), event.details());
    _view.errorContainer->show();
}

// The event is just a signal; the text comes from the session, so both callers share
// showStoreNotice.
void MainMenuMediator::onStoreNotice(const SystemErrorEvent &)
{
    showStoreNotice();
}

void MainMenuMediator::showStoreNotice()
{
    // An empty result means there is nothing to tell, and the alert is left as it is.
    if (const std::optional<ServiceFault> notice = _authenticationModel.takeStoreNotice()) {
        _view.errorContainer->addError(*notice, notice->faultDetail());
        _view.errorContainer->show();
    }
}

void MainMenuMediator::onAlertClose(const CloseAlertEvent &)
{
    // Focus goes to the screen before the alert is hidden, because Qt passes the focus of a widget
    // being hidden on to the next one in the tab order.
    _view.setFocus();
    _view.errorContainer->hide();
}
