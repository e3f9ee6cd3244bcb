/*
 * Turns events from the bus and hardware keys into changes of what is on screen. Keys do not touch
 * the navigators: they ask the state model for a move, and the move handlers then push, pop or
 * replace screens. Three records must change together: the content navigator's screens, the list
 * of their view names and the state model's scroll positions. Pop-up windows and overlays take a
 * separate path, as direct children of the root view. Tablet and phone share this code and differ
 * mainly in whether a split view exists.
 */
#include "views/mediators/ApplicationMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/MoveToViewEvent.h"
#include "events/PopUpWindowEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "framework/MediatorMap.h"
#include "models/ApplicationStateModel.h"
#include "models/AuthenticationModel.h"
#include "platform/AnalyticsTracker.h"
#include "platform/Configuration.h"
#include "platform/Device.h"
#include "platform/Loader.h"
#include "platform/SplitView.h"
#include "utils/ViewUtil.h"
#include "views/bases/ScreenView.h"
#include "views/bases/ViewEnvironment.h"
#include "views/AtHomeView.h"
#include "views/CatalogItemView.h"
#include "views/FilmographyView.h"
#include "views/CreditsView.h"
#include "views/DiscQueueView.h"
#include "views/InstantQueueView.h"
#include "views/ListMainMenuView.h"
#include "views/LoadingView.h"
#include "views/LoginView.h"
#include "views/MainMenuView.h"
#include "views/RecommendationsView.h"
#include "views/ReturnedView.h"
#include "views/ShippedView.h"
#include "views/UnavailableDiscQueueView.h"
#include "views/UnavailableInstantQueueView.h"
#include "views/WatchedView.h"
#include "views/BrowseCategoryView.h"
#include "views/PeopleSearchView.h"
#include "views/SearchView.h"
#include "views/TitlesByCategoryView.h"
#include "views/windows/ConfirmExitWindow.h"

#include <QEvent>
#include <QHash>
#include <QTimer>

ApplicationMediator::ApplicationMediator(QWidget &view, Injector &injector)
    : _root(view),
      _stateModel(injector.get<ApplicationStateModel>()),
      _authenticationModel(injector.get<AuthenticationModel>()),
      _mediatorMap(injector.get<MediatorMap>()),
      _hardwareKeys(injector.get<HardwareKeys>()),
      _configuration(injector.get<Configuration>()),
      _loaderFactory(injector.get<LoaderFactory>()),
      _environment(injector.get<ViewEnvironment>())
{
}

ApplicationMediator::~ApplicationMediator() = default;

// Null on a phone, and also once the split view has been destroyed, since the QPointer then clears
// itself.
ViewNavigator *ApplicationMediator::menuNavigator() const
{
    return _splitView ? _splitView->menuNavigator() : nullptr;
}

void ApplicationMediator::onRegister()
{
    _tracker = new AnalyticsTracker(_configuration, _loaderFactory, this);

    EventDispatcher &events = bus();
    events.addEventListener(MoveToViewEvent::MOVE_TO_VIEW, this, &ApplicationMediator::onMoveToView);
    events.addEventListener(MoveToViewEvent::MOVE_TO_LAST_VIEW, this, &ApplicationMediator::onMoveToLastView);
    events.addEventListener(TrackEvent::PAGE, this, &ApplicationMediator::onTrack);
    events.addEventListener(TrackEvent::EVENT, this, &ApplicationMediator::onTrack);
    events.addEventListener(ModelUpdateEvent::LOADING_COMPLETE, this, &ApplicationMediator::onLoadingComplete);
    events.addEventListener(ModelUpdateEvent::LOGOUT_COMPLETE, this, &ApplicationMediator::onLogoutComplete);
    events.addEventListener(PopUpWindowEvent::ADD_MODAL_OVERLAY, this, &ApplicationMediator::onAddModalOverlay);
    events.addEventListener(PopUpWindowEvent::ADD_POPUP_WINDOW, this, &ApplicationMediator::onAddPopupWindow);
    events.addEventListener(PopUpWindowEvent::REMOVE_POPUP_WINDOW, this, &ApplicationMediator::onRemovePopupWindow);
    events.addEventListener(PopUpWindowEvent::REMOVE_MODAL_OVERLAY, this, &ApplicationMediator::onRemoveModalOverlay);
    // The handler is registered under this mediator as its key, which is how onRemove takes it out
    // again.
    _hardwareKeys.addApplicationHandler(this, [this](HardwareKeys::Key key, HardwareKeys::Phase phase) {
        return onKey(key, phase);
    });
    // Resizes can arrive before the navigators exist; layOutNavigators tests both pointers, so
    // this order does no harm.
    _root.installEventFilter(this);

    buildNavigators();
}

void ApplicationMediator::onRemove()
{
    _root.removeEventFilter(this);
    _hardwareKeys.removeHandlers(this);
    // Set to null after the delete because onTrack tests the pointer and drops hits when there is
    // no tracker.
    delete _tracker;
    _tracker = nullptr;
}

void ApplicationMediator::buildNavigators()
{
    // Decided once, by the device the screens ask too: a rotation turns a tablet on its side, not
    // into a phone.
    _isTablet = _environment.device.hasTabletLayout();
    // On a tablet the content navigator belongs to the split view, on a phone it stands directly
    // in the root. The later code can use _contentNavigator for both without asking which it is.
    if (_isTablet) {
        _splitView = new SplitView(&_mediatorMap, &_root);
        _contentNavigator = _splitView->contentNavigator();
    } else {
        _contentNavigator = new ViewNavigator(&_mediatorMap, &_root);
    }
    // The size is set before show, so the navigator does not first appear at a default size.
    layOutNavigators();
    (_splitView ? static_cast<QWidget *>(_splitView) : _contentNavigator.data())->show();
    // The first screens come once the start-up has returned: their rows are not mapped yet.
    QTimer::singleShot(0, this, &ApplicationMediator::showFirstScreens);
}

void ApplicationMediator::showFirstScreens()
{
    // The mediator may have been removed between the timer's start and this call. The timer's
    // context object covers only its destruction.
    if (!isRegistered())
        return;
    if (_splitView) {
        if (const ViewNavigator::Factory menu = sideMenuScreen())
            _splitView->menuNavigator()->push(menu, {}, ViewNavigator::Transition::Instant);
    }
    // This goes straight to the navigator, not through a move, so _lastView stays empty and the
    // name has to be entered in _contentViews by hand.
    if (const ViewNavigator::Factory loading = screenFor(ViewUtil::LOADING_VIEW)) {
        _contentViews = {ViewUtil::LOADING_VIEW};
        _contentNavigator->push(loading, {}, ViewNavigator::Transition::Instant);
    }
}

void ApplicationMediator::layOutNavigators()
{
    if (_splitView)
        _splitView->setGeometry(_root.rect());
    else if (_contentNavigator)
        _contentNavigator->setGeometry(_root.rect());
}

// Gives the navigators the root's new size and places each open window again by the position
// stored for it. The event is passed on to the base and not swallowed, so the root still handles
// its own resize.
bool ApplicationMediator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &_root && event->type() == QEvent::Resize) {
        layOutNavigators();
        for (QWidget *window : _stateModel.openWindows())
            placeWindow(window, _stateModel.getWindowPosition(window));
    }
    return Mediator::eventFilter(watched, event);
}

// Sorts a move into one of four outcomes. The loading and login screens replace everything, a
// search already on top changes nothing, a name with a screen is pushed, and a name without one
// leads to the main menu. Only moves that get past the early returns are recorded as the last
// view.
void ApplicationMediator::onMoveToView(const MoveToViewEvent &event)
{
    const QString &name = event.view();
    const bool firstScreens = name == ViewUtil::LOADING_VIEW || name == ViewUtil::LOGIN_VIEW;
    // Until the session is complete only the sign-in can be shown; the move is dropped, and so
    // is the row a pick in the side menu lit.
    if (!_authenticationModel.loadingComplete() && !firstScreens) {
        showScreenInSideMenu();
        return;
    }

    if (firstScreens) {
        replaceScreens(name, screenFor(name), {}, ViewNavigator::Transition::Default);
    } else if (name == ViewUtil::SEARCH_VIEW && !_contentViews.isEmpty() && _contentViews.last() == name) {
        return; // already on top: the last view stays what it was
    } else if (const ViewNavigator::Factory make = screenFor(name)) {
        pushScreen(name, make, event.data());
    } else {
        showMainMenu(event.relatedObject());
    }
    // Recorded after the branches because showMainMenu compares _lastView with the main menu and
    // must still see the move before this one.
    _lastView = name;
    showScreenInSideMenu();
}

// Does nothing on a phone or while the menu navigator shows some other view, as the cast then
// gives null. An empty name is passed when the content navigator holds no screen.
void ApplicationMediator::showScreenInSideMenu()
{
    ViewNavigator *menu = menuNavigator();
    if (auto *sideMenu = menu ? qobject_cast<ListMainMenuView *>(menu->activeView()) : nullptr)
        sideMenu->showScreen(_contentViews.isEmpty() ? QString() : _contentViews.last());
}

// A tablet opens its menu in a callout by the related widget and leaves the content screens as
// they are. A phone drops all its screens for the menu.
void ApplicationMediator::showMainMenu(QWidget *relatedObject)
{
    if (_isTablet) {
        _splitView->showMenuInCallout(relatedObject);
        return;
    }
    // The menu is up already, so it is not built again. The second test matters after a failed
    // replacement, which leaves the name list empty: the next request then tries again.
    if (_lastView == ViewUtil::MAIN_MENU_VIEW && !_contentViews.isEmpty())
        return;
    replaceScreens(ViewUtil::MAIN_MENU_VIEW, mainMenuScreen(), {}, ViewNavigator::Transition::SlideRight);
}

void ApplicationMediator::replaceScreens(const QString &viewName, const ViewNavigator::Factory &make,
                                         const QVariant &data, ViewNavigator::Transition transition)
{
    if (_splitView)
        _splitView->hideCallout();
    // The scroll positions are reset before the new screen is made, because a screen's mediator
    // may read them while it registers, as BrowseCategoryMediator does. Reset later, the new
    // screen could start at the old one's position.
    _stateModel.clearStates();
    _contentViews.clear();
    // Without a factory the content is left empty, with the name list and the scroll positions
    // already reset to match.
    if (!make) {
        _contentNavigator->removeAll();
        return;
    }
    _contentViews.append(viewName);
    // If the navigator refuses the new screen, its name is taken out again, so the list does not
    // name a screen that is not there.
    if (!_contentNavigator->replaceAll(make, data, transition))
        _contentViews.clear();
}

void ApplicationMediator::pushScreen(const QString &viewName, const ViewNavigator::Factory &make, const QVariant &data)
{
    // A pick in the callout's menu leaves the callout open; back closes it.
    // An empty navigator's first screen lives on the pair that clearStates left.
    const bool onTop = _contentNavigator->length() > 0;
    // The length is read before the push, and the new pair is added before it too, so the new
    // screen does not read the position of the one it covers. With one screen up, the length 1
    // gives a second pair for the second screen; with none, the existing pair is used.
    if (onTop)
        _stateModel.screenPushed();
    if (_contentNavigator->push(make, data)) {
        _contentViews.append(viewName);
    } else if (onTop) {
        // The push failed, so the pair added for it is taken back. The onTop test keeps the base
        // pair when none was added.
        _stateModel.screenPopped();
    }
}

// Undoes one layer for each call, in the order callout, pop-up window, screen. With a callout and
// one window open over two screens, the first back closes the callout, the second the window and
// the third pops the upper screen. A fourth finds a single screen left and asks whether to leave
// the application.
void ApplicationMediator::onMoveToLastView(const MoveToViewEvent &)
{
    if (_splitView && _splitView->isCalloutOpen()) {
        _splitView->hideCallout();
        return;
    }
    if (const QList<QWidget *> windows = _stateModel.openWindows(); !windows.isEmpty()) {
        _stateModel.removeWindow(windows.first());
        return;
    }
    if (_contentNavigator->length() > 1) {
        // The pair goes before the screen does, since the pop activates the screen below and its
        // mediator may then read the current position, which must be its own.
        _stateModel.screenPopped();
        _contentNavigator->pop();
        _contentViews.removeLast();
        showScreenInSideMenu();
        return;
    }
    _stateModel.popupWindow(new ConfirmExitWindow, true, ApplicationStateModel::WINDOW_POSITION_CENTER_SCREEN);
}

// Ends the sign-in by showing the first real screen. On a phone the move to the main menu replaces
// all screens by itself.
void ApplicationMediator::onLoadingComplete(const ModelUpdateEvent &)
{
    if (!_isTablet) {
        _stateModel.moveToView(ViewUtil::MAIN_MENU_VIEW);
        return;
    }
    // The recommendations are pushed, not put in place of the others, so the sign-in screens must
    // be cleared first; otherwise back would return to them. On the emptied navigator the push
    // also uses the one pair that clearStates leaves.
    _stateModel.clearStates();
    _contentViews.clear();
    _contentNavigator->removeAll();
    _stateModel.moveToView(ViewUtil::RECOMMENDATIONS_VIEW);
}

void ApplicationMediator::onLogoutComplete(const ModelUpdateEvent &)
{
    // Signed out, every request would fail: back through the sign-in, which asks for a new token
    // and shows the login page.
    _stateModel.moveToView(ViewUtil::LOADING_VIEW);
}

void ApplicationMediator::onTrack(const TrackEvent &event)
{
    if (!_tracker)
        return;
    // A page hit is sent as a path, the category behind a slash; the other type registered in
    // onRegister passes its four fields on as they are.
    if (event.type() == TrackEvent::PAGE)
        _tracker->trackPageview(QLatin1Char('/') + event.category());
    else
        _tracker->trackEvent(event.category(), event.action(), event.label(), event.value());
}

// Returns true just for the keys it acts on. Phases other than Down are refused, so releasing a
// key does not cause a second move.
bool ApplicationMediator::onKey(HardwareKeys::Key key, HardwareKeys::Phase phase)
{
    if (phase != HardwareKeys::Phase::Down)
        return false;
    switch (key) {
    case HardwareKeys::Key::Search:
        _stateModel.moveToView(ViewUtil::SEARCH_VIEW);
        return true;
    case HardwareKeys::Key::Back:
        _stateModel.moveBackView();
        return true;
    default:
        return false;
    }
}

void ApplicationMediator::placeWindow(QWidget *window, const QString &position) const
{
    static const QStringList related = {
            ApplicationStateModel::WINDOW_POSITION_LEFT_OF_RELATED, ApplicationStateModel::WINDOW_POSITION_RIGHT_OF_RELATED,
            ApplicationStateModel::WINDOW_POSITION_OVER_RELATED, ApplicationStateModel::WINDOW_POSITION_UNDER_RELATED};
    if (related.contains(position)) {
        window->move(0, 0);
        return;
    }
    // Half the spare space goes on each side: a 400 by 200 window in a 1000 by 600 root lands at
    // 300, 200. A window wider than the root gets a negative x, so it sticks out equally at both
    // sides.
    window->move((_root.width() - window->width()) / 2, (_root.height() - window->height()) / 2);
}

void ApplicationMediator::onAddModalOverlay(const PopUpWindowEvent &event)
{
    auto *layer = event.popup().value<QWidget *>();
    if (!layer)
        return;
    // Changing the parent hides a widget, which is why show has to follow. Raising it puts it
    // above the screens and above windows that are already open.
    layer->setParent(&_root);
    layer->setGeometry(_root.rect());
    layer->show();
    layer->raise();
}

void ApplicationMediator::onAddPopupWindow(const PopUpWindowEvent &event)
{
    auto *window = event.popup().value<QWidget *>();
    if (!window)
        return;
    // The root view owns every window it shows.
    window->setParent(&_root);
    placeWindow(window, event.position());
    // The data is passed only to a window that declares this property; setProperty would otherwise
    // add a dynamic one. It is set before the window is shown and before the mediator map hears of
    // it, so it is there for both.
    if (window->metaObject()->indexOfProperty("data") >= 0)
        window->setProperty("data", event.data());
    window->show();
    window->raise();
    window->setFocus();
    _mediatorMap.viewAdded(window);
}

void ApplicationMediator::onRemovePopupWindow(const PopUpWindowEvent &event)
{
    auto *window = event.popup().value<QWidget *>();
    // The focus moves to the root first, so it is not left in a window that is about to be hidden.
    // This happens even when the event carries no window.
    _root.setFocus();
    // A window that is not a child of the root is left alone. That also makes a repeated removal
    // harmless, since the first one clears the parent.
    if (!window || window->parentWidget() != &_root)
        return;
    // The mediator map is told while the window is still whole and in its place, before it is
    // hidden and detached.
    _mediatorMap.viewRemoved(window);
    window->hide();
    window->setParent(nullptr);
    // Later: the window's own button may be what asked for the removal.
    window->deleteLater();
}

void ApplicationMediator::onRemoveModalOverlay(const PopUpWindowEvent &event)
{
    if (auto *layer = event.popup().value<QWidget *>()) {
        // The layer is hidden and detached but not deleted, unlike a window. Without a parent it
        // is no longer destroyed along with the root.
        layer->hide();
        layer->setParent(nullptr);
    }
}

ViewNavigator::Factory ApplicationMediator::screenFor(const QString &viewName) const
{
    const ViewEnvironment &env = _environment;
    // The table is static and thus built once, so it holds plain functions that take the
    // environment as an argument. Each lookup binds the environment of the mediator that asks, not
    // that of the first one made.
    static const QHash<QString, ViewNavigator::Factory (*)(const ViewEnvironment &)> table = {
            {ViewUtil::LOADING_VIEW, &ScreenView::factoryOf<LoadingView>},
            {ViewUtil::LOGIN_VIEW, &ScreenView::factoryOf<LoginView>},
            {ViewUtil::AT_HOME_VIEW, &ScreenView::factoryOf<AtHomeView>},
            {ViewUtil::CREDITS_VIEW, &ScreenView::factoryOf<CreditsView>},
            {ViewUtil::DISC_QUEUE_VIEW, &ScreenView::factoryOf<DiscQueueView>},
            {ViewUtil::INSTANT_QUEUE_VIEW, &ScreenView::factoryOf<InstantQueueView>},
            {ViewUtil::UNAVAILABLE_DISC_QUEUE_VIEW, &ScreenView::factoryOf<UnavailableDiscQueueView>},
            {ViewUtil::UNAVAILABLE_INSTANT_QUEUE_VIEW, &ScreenView::factoryOf<UnavailableInstantQueueView>},
            {ViewUtil::RECOMMENDATIONS_VIEW, &ScreenView::factoryOf<RecommendationsView>},
            {ViewUtil::RETURNED_VIEW, &ScreenView::factoryOf<ReturnedView>},
            {ViewUtil::SHIPPED_VIEW, &ScreenView::factoryOf<ShippedView>},
            {ViewUtil::WATCHED_VIEW, &ScreenView::factoryOf<WatchedView>},
            {ViewUtil::BROWSE_VIEW, &ScreenView::factoryOf<BrowseCategoryView>},
            {ViewUtil::TITLES_BY_CATEGORY_VIEW, &ScreenView::factoryOf<TitlesByCategoryView>},
            {ViewUtil::SEARCH_VIEW, &ScreenView::factoryOf<SearchView>},
            {ViewUtil::PEOPLE_VIEW, &ScreenView::factoryOf<PeopleSearchView>},
            // The title details and the filmography.
            {ViewUtil::CATALOG_DETAILS_VIEW, &ScreenView::factoryOf<CatalogItemView>},
            {ViewUtil::FILMOGRAPHY_VIEW, &ScreenView::factoryOf<FilmographyView>},
    };
    const auto row = table.constFind(viewName);
    // An unknown name gives an empty factory, which onMoveToView reads as a request for the main
    // menu.
    return row == table.cend() ? ViewNavigator::Factory() : (*row)(env);
}

ViewNavigator::Factory ApplicationMediator::mainMenuScreen() const
{
    return ScreenView::factoryOf<MainMenuView>(_environment);
}

ViewNavigator::Factory ApplicationMediator::sideMenuScreen() const
{
    return ScreenView::factoryOf<ListMainMenuView>(_environment);
}
