/*
 * Drives one level of the genre tree: it selects a node in the shared model, lists the node's
 * children and opens the next screen when one is picked. Several such screens can lie on the
 * navigator's stack at once over the same model, so each keeps its own node and listens only while
 * it is active. Activation leads to prepare, which wires the listeners and creates the banner, and
 * deactivation or removal leads to release, which undoes both. The rows are filled at registration
 * and again when the model reports a change.
 */
#include "views/mediators/BrowseCategoryMediator.h"

#include "events/CloseAlertEvent.h"
#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/ApplicationStateModel.h"
#include "models/BrowseModel.h"
#include "platform/Configuration.h"
#include "platform/UrlOpener.h"
#include "platform/ViewNavigator.h"
#include "platform/WebViewSource.h"
#include "utils/ViewUtil.h"
#include "views/BrowseCategoryView.h"
#include "views/bases/ListViewBase.h"
#include "views/components/ErrorAlert.h"
#include "views/components/LoadingBar.h"
#include "views/renderers/IconItemRenderer.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

BrowseCategoryMediator::BrowseCategoryMediator(BrowseCategoryView &view, Injector &injector)
    : _view(view),
      _model(injector.get<BrowseModel>()),
      _stateModel(injector.get<ApplicationStateModel>()),
      _adUrl(AdvertisementBanner::address(injector.get<Configuration>(), view.environment().applicationDPI(),
                                          u"dpi-adsense.html"_s)),
      _banner(*view.adHolder, injector.get<UrlOpener>(), injector.get<WebViewSource>())
{
    // A failure may be reported after the screen is gone, and the _view reference cannot show
    // that, so the base class's pointer is tested. It needs the qualified name because the
    // constructor's parameter hides the method.
    connect(&_banner, &AdvertisementBanner::openFailed, this, [this](const QUrl &address) {
        if (Mediator::view())
            _view.errorContainer->showOpenFailure(address);
    });
}

void BrowseCategoryMediator::onRegister()
{
    _model.setSelectedGenre(_view.data().value<std::shared_ptr<CategoryVO>>());
    // Answered within the call; with no node, or a leaf, the root is selected.
    _model.getCategoriesData();
    // Read back from the model because it may have chosen the root instead of what was passed in.
    // The copy is kept since screens opened later change the model's selection.
    _node = _model.selectedGenre();
    bus().dispatchEvent(
            TrackEvent(TrackEvent::PAGE, ViewUtil::BROWSE_VIEW + u" Genre: "_s + (_node ? _node->term : QString())));

    _navigator = ViewNavigator::navigatorOf(&_view);
    // A view outside a navigator gets no activation signals; it is prepared once below and
    // released on removal.
    if (_navigator) {
        connect(_navigator, &ViewNavigator::viewActivated, this, [this](QWidget *view) {
            if (view == &_view && isRegistered())
                prepare();
        });
        connect(_navigator, &ViewNavigator::viewDeactivated, this, [this](QWidget *view) {
            if (view == &_view)
                release();
        });
    }
    // Called directly for the first showing. If an activation signal follows, the _prepared flag
    // keeps the listeners from being added twice.
    prepare();
    fill();
}

void BrowseCategoryMediator::onRemove()
{
    release();
    if (_navigator)
        disconnect(_navigator, nullptr, this, nullptr);
    _navigator = nullptr;
}

void BrowseCategoryMediator::prepare()
{
    // Read at each activation, outside the guard, because the current position belongs to
    // whichever screen is on top at that moment.
    _verticalScrollPosition = _stateModel.currentVerticalScrollPosition();
    if (!_prepared) {
        _prepared = true;
        // The connections are collected so that release can cut exactly these and leave the
        // navigator and banner connections made elsewhere.
        _connections << connect(_view.list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                &BrowseCategoryMediator::_onList_ChangeHandler)
                     << connect(_view.homeButton, &QPushButton::clicked, this,
                                &BrowseCategoryMediator::_onHomeButton_ClickHandler)
                     << connect(&_view, &ScreenView::currentStateChanged, &_banner,
                                &AdvertisementBanner::positionNextFrame);
        _view.errorContainer->addEventListener(CloseAlertEvent::CLOSE, this,
                                               &BrowseCategoryMediator::_onErrorContainer_CloseHandler);
        bus().addEventListener(SystemErrorEvent::BROWSE_CATEGORY_ERROR, this,
                               &BrowseCategoryMediator::_onSystem_ErrorHandler);
        bus().addEventListener(ModelUpdateEvent::BROWSE_CATEGORIES_MODEL_CHANGE, this,
                               &BrowseCategoryMediator::_onModel_ChangeHandler);
        bus().addEventListener(ModelUpdateEvent::BROWSE_CATEGORIES_MODEL_LOADING_CHANGE, this,
                               &BrowseCategoryMediator::_onModel_LoadingChangeHandler);
        // Plain text rows: no box art, no decorator.
        auto *renderer = new IconItemRenderer(_view.environment().applicationDPI(), _view.list);
        // No picture; its height gives the rows room for a finger.
        renderer->setIconSize(0, 40);
        _view.list->setItemDelegate(renderer);
    }
    // The loading state may have changed while this screen was covered and not listening, so it is
    // read afresh.
    _view.loadingbar->setVisible(_model.loading());
    _banner.create(_adUrl);
}

// Runs on deactivation and again on removal. The second run finds _prepared false and stops before
// the listeners, so the pair of calls is harmless.
void BrowseCategoryMediator::release()
{
    _banner.destroy();
    // A screen destroyed without a removal notice has taken its parts with it.
    if (!view())
        return;
    _view.loadingbar->setVisible(_model.loading());
    if (!_prepared)
        return;
    _prepared = false;
    for (const QMetaObject::Connection &connection : std::as_const(_connections))
        disconnect(connection);
    _connections.clear();
    _view.errorContainer->removeEventListener(CloseAlertEvent::CLOSE, this,
                                              &BrowseCategoryMediator::_onErrorContainer_CloseHandler);
    // A covered screen must not answer notices that the shared model sends for the screen above
    // it.
    bus().removeEventListener(SystemErrorEvent::BROWSE_CATEGORY_ERROR, this,
                              &BrowseCategoryMediator::_onSystem_ErrorHandler);
    bus().removeEventListener(ModelUpdateEvent::BROWSE_CATEGORIES_MODEL_CHANGE, this,
                              &BrowseCategoryMediator::_onModel_ChangeHandler);
    bus().removeEventListener(ModelUpdateEvent::BROWSE_CATEGORIES_MODEL_LOADING_CHANGE, this,
                              &BrowseCategoryMediator::_onModel_LoadingChangeHandler);
}

void BrowseCategoryMediator::fill()
{
    // The entries the model holds are this screen's only when they are its node's children.
    const std::optional<CategoryList> &entries = _model.categoriesList();
    // With a deeper screen's node selected, the model's list holds that node's children, the
    // comparison fails and this screen keeps its rows. A leaf or a list that has not arrived ends
    // here too.
    if (!_node || !_node->children() || !entries || *entries != *_node->children())
        return;
    _view.setTitle(_node->genre.isEmpty() ? _node->term : _node->genre);
    QVariantList rows;
    rows.reserve(entries->size());
    for (const std::shared_ptr<CategoryVO> &entry : *entries)
        rows.append(QVariant::fromValue(entry));
    ListViewBase::setRows(_view.list, rows);
    // The scroll position is restored on the next turn of the event loop, by which time the screen
    // may have been removed. A position of 0 needs no work, as the list starts at the top.
    QTimer::singleShot(0, this, [this] {
        if (!isRegistered() || !view() || _verticalScrollPosition <= 0)
            return;
        // A scroll bar limits a value to its range, and the range is known only after the rows are
        // laid out. Without this call a saved 480 against a maximum of 0 would end up as 0.
        _view.list->doItemsLayout();
        _view.list->verticalScrollBar()->setValue(int(_verticalScrollPosition));
    });
}

void BrowseCategoryMediator::_onList_ChangeHandler()
{
    const auto chosen = ListViewBase::selectedRow(_view.list).value<std::shared_ptr<CategoryVO>>();
    // Clearing the selection also raises this signal and gives no category.
    if (!chosen)
        return;
    _banner.destroy();
    // Dropped before the selection changes, so this screen does not react to notices about the
    // category picked. The listener comes back with prepare when the screen is active again.
    bus().removeEventListener(ModelUpdateEvent::BROWSE_CATEGORIES_MODEL_CHANGE, this,
                              &BrowseCategoryMediator::_onModel_ChangeHandler);
    _model.setSelectedGenre(chosen);
    // The offset of this list goes along with the move, so that it can be restored on return. A
    // group opens another browse screen with its children, a single category opens its titles.
    const double vertical = _view.list->verticalScrollBar()->value();
    _stateModel.moveToView(chosen->isGroup() ? ViewUtil::BROWSE_VIEW : ViewUtil::TITLES_BY_CATEGORY_VIEW,
                           QVariant::fromValue(chosen), nullptr, 0, vertical);
}

void BrowseCategoryMediator::_onHomeButton_ClickHandler()
{
    _banner.destroy();
    _stateModel.moveToView(ViewUtil::MAIN_MENU_VIEW, {}, _view.homeButton, 0, 0);
}

void BrowseCategoryMediator::_onErrorContainer_CloseHandler(const CloseAlertEvent &)
{
    // The focus leaves the error box before it is hidden, so it settles on the screen and not on
    // whichever widget is next in line.
    _view.setFocus();
    _view.errorContainer->hide();
}

void BrowseCategoryMediator::_onModel_ChangeHandler(const ModelUpdateEvent &)
{
    fill();
}

void BrowseCategoryMediator::_onModel_LoadingChangeHandler(const ModelUpdateEvent &)
{
    _view.loadingbar->setVisible(_model.loading());
}

void BrowseCategoryMediator::_onSystem_ErrorHandler(const SystemErrorEvent &event)
{
    // The error is added before the box is shown, so the box does not appear without its message.
    _view.errorContainer->addError(event.fault(), event.details());
    _view.errorContainer->show();
}
