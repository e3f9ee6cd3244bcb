/*
 * Runs the main menu: builds the section list from the signed-in account, moves to the section
 * picked, and toggles an overlay menu by key or touch. Registration connects the view, keys and
 * bus first, then creates the banner if the screen is already in landscape, builds the list and
 * shows a waiting notice. Later session events rebuild or empty the list, and state changes create
 * or destroy the banner. Overlay toggles go through the banner object, and errors share one alert.
 */
#include "views/mediators/ListMainMenuMediator.h"

#include "events/CloseAlertEvent.h"
#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/ApplicationStateModel.h"
#include "models/AuthenticationModel.h"
#include "platform/Configuration.h"
#include "platform/TouchInteractionFilter.h"
#include "platform/UrlOpener.h"
#include "platform/WebViewSource.h"
#include "utils/ViewUtil.h"
#include "views/ListMainMenuView.h"
#include "views/bases/ViewEnvironment.h"
#include "views/components/ErrorAlert.h"
#include "views/renderers/ListMainMenuViewInnerClass0.h"
#include "views/skins/Theme.h"
#include "webapis/vo/NetflixUser.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

// The advertisement address is worked out once, from the configuration and the view's DPI, and
// serves each later creation of the banner. The icon paths are likewise resolved once and reused
// by every rebuild of the list.
ListMainMenuMediator::ListMainMenuMediator(ListMainMenuView &view, Injector &injector)
    : _view(&view),
      _authenticationModel(injector.get<AuthenticationModel>()),
      _stateModel(injector.get<ApplicationStateModel>()),
      _advertisementAddress(AdvertisementBanner::address(injector.get<Configuration>(),
                                                         view.environment().applicationDPI(), u"dpi.html"_s)),
      _banner(*view.adHolder, injector.get<UrlOpener>(), injector.get<WebViewSource>()),
      _searchIcon(Theme::picturePath(u"icons/mainSearchIcon"_s)),
      _peopleIcon(Theme::picturePath(u"icons/personIcon"_s)),
      _browseIcon(Theme::picturePath(u"icons/browseIcon"_s)),
      _recommendationsIcon(Theme::picturePath(u"icons/recommendationsIcon"_s)),
      _instantIcon(Theme::picturePath(u"icons/instantQueueIcon"_s)),
      _discIcon(Theme::picturePath(u"icons/discQueueIcon"_s)),
      _watchedIcon(Theme::picturePath(u"icons/watchedIcon"_s)),
      _savedInstantIcon(Theme::picturePath(u"icons/saveInstantIcon"_s)),
      _savedDiscIcon(Theme::picturePath(u"icons/saveDiscIcon"_s)),
      _atHomeIcon(Theme::picturePath(u"icons/atHomeIcon"_s)),
      _shippedIcon(Theme::picturePath(u"icons/shippedIcon"_s)),
      _returnedIcon(Theme::picturePath(u"icons/returnedIcon"_s))
{
    // The view pointer turns null when the view is destroyed, so a failure reported after that is
    // dropped.
    connect(&_banner, &AdvertisementBanner::openFailed, this, [this](const QUrl &address) {
        if (_view)
            _view->errorContainer->showOpenFailure(address);
    });
}

// Defined here, where the types that the header only forward declares are complete.
ListMainMenuMediator::~ListMainMenuMediator() = default;

void ListMainMenuMediator::onRegister()
{
    bus().dispatchEvent(TrackEvent(TrackEvent::PAGE, ViewUtil::MAIN_MENU_VIEW));

    // Qt gives a list view a new selection model when its item model is replaced. This connection
    // would stay on the old one, so the list has to keep its model while the mediator is
    // registered.
    connect(_view->list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListMainMenuMediator::_onList_SelectionChangeHandler);
    // Registered under this mediator, which is the key that removal uses to take the handler out
    // again.
    injector().get<HardwareKeys>().addScreenHandler(
            this, [this](HardwareKeys::Key key, HardwareKeys::Phase phase) { return handleKey(key, phase); });
    _touchFilter = new TouchInteractionFilter(_view->list);
    connect(_touchFilter, &TouchInteractionFilter::touchInteractionStarted, this,
            &ListMainMenuMediator::_onList_TouchInteractionStartedHandler);
    connect(_view, &ScreenView::currentStateChanged, this, &ListMainMenuMediator::_onView_StateChangeHandler);
    connect(_view->creditsButton, &QPushButton::clicked, this, &ListMainMenuMediator::_onCreditsButton_ClickHandler);
    connect(_view->logoutButton, &QPushButton::clicked, this, &ListMainMenuMediator::_onLogoutButton_ClickHandler);
    _view->errorContainer->addEventListener(CloseAlertEvent::CLOSE, this,
                                            &ListMainMenuMediator::_onErrorContainer_CloseHandler);
    bus().addEventListener(SystemErrorEvent::TIME_ERROR, this, &ListMainMenuMediator::_onSession_TimeErrorHandler);
    bus().addEventListener(SystemErrorEvent::SECRET_STORE_ERROR, this, &ListMainMenuMediator::_onSession_StoreNoticeHandler);
    bus().addEventListener(ModelUpdateEvent::LOADING_COMPLETE, this,
                           &ListMainMenuMediator::_onSession_ListChangeHandler);
    bus().addEventListener(ModelUpdateEvent::LOGOUT_COMPLETE, this,
                           &ListMainMenuMediator::_onSession_LogoutCompleteHandler);

    // The state signal reports changes only, so a screen that is already in landscape needs its
    // banner created here.
    if (_view->currentState() == ScreenView::LANDSCAPE)
        _banner.create(_advertisementAddress);
    buildList();
    // A notice raised before the listener above existed would go unseen, so the model is also
    // asked directly.
    showStoreNotice();
}

void ListMainMenuMediator::onRemove()
{
    _banner.destroy();
    injector().get<HardwareKeys>().removeHandlers(this);
    // The guarded pointer is null if the filter has already been destroyed, and deleting null does
    // nothing.
    delete _touchFilter;
    // Null when the view is already being destroyed.
    if (_view) {
        disconnect(_view, nullptr, this, nullptr);
        disconnect(_view->list->selectionModel(), nullptr, this, nullptr);
        disconnect(_view->creditsButton, nullptr, this, nullptr);
        disconnect(_view->logoutButton, nullptr, this, nullptr);
        _view->errorContainer->removeAllEventListeners(this);
    }
}

// Builds the whole list anew each time, so it can run at registration and again when loading
// completes, with no trace of the earlier entries.
void ListMainMenuMediator::buildList()
{
    const std::shared_ptr<NetflixUser> &user = _authenticationModel.user();
    // No user counts as no discs. An account with a maximum of 0 gets seven entries, one with 2
    // gets all twelve.
    const bool discs = user && user->accountMaxNumberOfDiscs > 0;
    QVariantList entries;
    // The label is also the destination: the selection handler passes it to the state model as the
    // view name. A label changed for display alone would break the navigation.
    const auto add = [&entries](const QString &label, const QString &icon) {
        entries << QVariantMap{{u"label"_s, label}, {u"icon"_s, icon}};
    };
    add(ViewUtil::SEARCH_VIEW, _searchIcon);
    add(ViewUtil::PEOPLE_VIEW, _peopleIcon);
    add(ViewUtil::BROWSE_VIEW, _browseIcon);
    add(ViewUtil::RECOMMENDATIONS_VIEW, _recommendationsIcon);
    add(ViewUtil::INSTANT_QUEUE_VIEW, _instantIcon);
    if (discs)
        add(ViewUtil::DISC_QUEUE_VIEW, _discIcon);
    add(ViewUtil::WATCHED_VIEW, _watchedIcon);
    add(ViewUtil::UNAVAILABLE_INSTANT_QUEUE_VIEW, _savedInstantIcon);
    if (discs) {
        add(ViewUtil::UNAVAILABLE_DISC_QUEUE_VIEW, _savedDiscIcon);
        add(ViewUtil::AT_HOME_VIEW, _atHomeIcon);
        add(ViewUtil::SHIPPED_VIEW, _shippedIcon);
        add(ViewUtil::RETURNED_VIEW, _returnedIcon);
    }
    _view->setEntries(entries);
}

// Answers true for a key it takes and false for one it leaves alone, including every key outside
// registration or without a view.
bool ListMainMenuMediator::handleKey(HardwareKeys::Key key, HardwareKeys::Phase phase)
{
    if (!isRegistered() || !_view)
        return false;
    switch (key) {
    case HardwareKeys::Key::Menu:
        // Only the press acts. The other phases are still claimed, so one stroke of the key
        // toggles the overlay once.
        if (phase != HardwareKeys::Phase::Down)
            return true;
        if (!_view->isVisible()) {
            // Upright with the callout closed, an overlay toggled here would not show: the
            // callout opens with the overlay open in it (before loading completes, neither).
            _stateModel.moveToView(ViewUtil::MAIN_MENU_VIEW);
            // Looked at again after the move, which may have changed both: toggling an overlay
            // that is already open would close it.
            if (_view->isVisible() && _view->menuGroup->isHidden())
                _banner.toggleMenu(*_view->menuGroup);
            return true;
        }
        _banner.toggleMenu(*_view->menuGroup);
        return true;
    case HardwareKeys::Key::Back:
        // With the overlay closed there is nothing to close here, and the key is left to others.
        if (_view->menuGroup->isHidden())
            return false;
        if (phase == HardwareKeys::Phase::Down)
            _banner.toggleMenu(*_view->menuGroup);
        return true;
    default:
        return false;
    }
}

void ListMainMenuMediator::_onList_SelectionChangeHandler(const QItemSelection &selected)
{
    // Emptied by a rebuild; a tap on the selected row changes nothing and does not come here.
    if (!isRegistered() || selected.indexes().isEmpty())
        return;
    // The role holds the entry's whole map, so the label is read from the data and not from the
    // drawn text.
    const QVariantMap entry =
            selected.indexes().first().data(ListMainMenuViewInnerClass0::EntryRole).toMap();
    // The banner is hidden before the screen changes; the credits and logout buttons keep the same
    // order.
    _banner.hide();
    _stateModel.moveToView(entry.value(u"label"_s).toString());
}

void ListMainMenuMediator::_onList_TouchInteractionStartedHandler()
{
    // Touching the list can only close the overlay: the check keeps the toggle from opening it.
    if (isRegistered() && !_view->menuGroup->isHidden())
        _banner.toggleMenu(*_view->menuGroup);
}

void ListMainMenuMediator::_onView_StateChangeHandler(const QString &state)
{
    if (!isRegistered())
        return;
    // Any state other than landscape destroys the banner, not just portrait.
    if (state == ScreenView::LANDSCAPE)
        _banner.create(_advertisementAddress);
    else
        _banner.destroy();
}

void ListMainMenuMediator::_onCreditsButton_ClickHandler()
{
    if (!isRegistered())
        return;
    _banner.hide();
    _stateModel.moveToView(ViewUtil::CREDITS_VIEW);
}

void ListMainMenuMediator::_onLogoutButton_ClickHandler()
{
    if (!isRegistered())
        return;
    _banner.hide();
    // The list is not emptied here but in the handler of the logout notice, so it stays until the
    // session reports completion.
    _authenticationModel.logoutUser();
}

void ListMainMenuMediator::_onSession_TimeErrorHandler(const SystemErrorEvent &event)
{
    _view->errorContainer->addError(event.fault(), event.details());
    _view->errorContainer->show();
}

void ListMainMenuMediator::_onSession_StoreNoticeHandler(const SystemErrorEvent &)
{
    showStoreNotice();
}

void ListMainMenuMediator::showStoreNotice()
{
    // Called at registration and on the bus notice. Taking the notice leaves nothing to show when
    // the model has none, and the alert then stays untouched.
    if (const std::optional<ServiceFault> notice = _authenticationModel.takeStoreNotice()) {
        _view->errorContainer->addError(*notice, notice->faultDetail());
        _view->errorContainer->show();
    }
}

void ListMainMenuMediator::_onSession_ListChangeHandler(const ModelUpdateEvent &)
{
    // The account may have become known since registration, which decides whether the disc
    // sections appear.
    buildList();
}

void ListMainMenuMediator::_onSession_LogoutCompleteHandler(const ModelUpdateEvent &)
{
    // The sections are the subscriber's who just left; the next sign-in brings its own.
    if (!_view->menuGroup->isHidden())
        _banner.toggleMenu(*_view->menuGroup);
    _view->setEntries({});
}

void ListMainMenuMediator::_onErrorContainer_CloseHandler(const CloseAlertEvent &)
{
    // The view takes the focus before the alert hides, so Qt does not choose the next widget
    // itself.
    _view->setFocus();
    _view->errorContainer->hide();
}
