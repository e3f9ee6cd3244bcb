/*
 * Runs a screen that shows one page of a list at a time. Registration restores the saved scroll
 * offsets, connects the screen and goes through handleViewState(), which binds renderer, handlers
 * and rows to the list of the current orientation; an orientation change takes the same path
 * again. Model notices caught by a derived class come in through onModelChange() and
 * onModelLoadingChange(), which refresh the rows, the loading bar and the paging controls. The
 * scroll offsets are shared state: setScrollPosition() applies them, page() zeroes them, and
 * openSelected() hands the current ones to the state model.
 */
#include "views/mediators/ListMediatorBase.h"

#include "events/CloseAlertEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/ApplicationStateModel.h"
#include "models/interfaces/IListModel.h"
#include "utils/TrackingLabelUtil.h"
#include "utils/ViewUtil.h"
#include "views/bases/ListViewBase.h"
#include "views/components/ErrorAlert.h"
#include "views/components/LoadingBar.h"
#include "views/renderers/ComplexIconRenderer.h"
#include "views/renderers/IconItemRenderer.h"
#include "views/skins/Chevron2.h"
#include "views/skins/Theme.h"
#include "webapis/vo/CatalogItemVO.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;

ListMediatorBase::ListMediatorBase(Injector &injector) : stateModel(injector.get<ApplicationStateModel>()) { }

// Read once, when the portrait renderer is created, so a result that changes later would not reach
// a renderer already in use.
LabelFunction ListMediatorBase::verticalMessageLabelFunction() const
{
    return &LabelUtil::subHeadlineLabelFunction;
}

LabelFunction ListMediatorBase::horizontalMessageLabelFunction() const
{
    return &LabelUtil::subHeadlineLabelFunction;
}

// The order matters. The placeholders are filled before handleViewState() creates the renderers
// that take them, and the screen is bound before the model is asked for data, so an answer that
// arrives inside getModelData() finds a list ready to fill. When the data is still current nothing
// is requested, and the paging controls are set from what the model holds.
void ListMediatorBase::onRegister()
{
    // Copied now because the deferred setScrollPosition() reads these members, not the state
    // model.
    horizontalScrollPosition = stateModel.currentHorizontalScrollPosition();
    verticalScrollPosition = stateModel.currentVerticalScrollPosition();

    bus().dispatchEvent(TrackEvent(TrackEvent::PAGE, category));

    ListViewBase &screen = view();
    // The theme's box art stand-in for the density class, at the row's and the tile's size.
    const int dpi = screen.environment().applicationDPI();
    const qreal ratio = screen.devicePixelRatioF();
    // A pixmap that is already set is kept, so a second registration does not load it again.
    if (placeholder.isNull())
        placeholder = Theme::densityPixmap(Theme::picturePath(u"boxArtPlaceholder"_s), dpi, ratio);
    if (placeholderSmall.isNull() && !placeholder.isNull()) {
        // The size is in device pixels: a density scale of 1.5 and a pixel ratio of 2 turn 64 by
        // 90 into 192 by 270. Setting the ratio on the result makes it draw at 96 by 135, the size
        // in layout units.
        placeholderSmall = placeholder.scaled((QSizeF(64, 90) * Theme::densityScale(dpi) * ratio).toSize(),
                                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        placeholderSmall.setDevicePixelRatio(ratio);
    }
    // The handles are kept so that onRemove() can undo exactly these connections; without that, a
    // second registration would run each handler twice per click.
    _viewConnections << connect(&screen, &ScreenView::currentStateChanged, this,
                                &ListMediatorBase::_onView_StateChangeHandler)
                     << connect(screen.previousButton, &QPushButton::clicked, this,
                                &ListMediatorBase::_onPreviousButton_ClickHandler)
                     << connect(screen.nextButton, &QPushButton::clicked, this,
                                &ListMediatorBase::_onNextButton_ClickHandler)
                     << connect(screen.homeButton, &QPushButton::clicked, this,
                                &ListMediatorBase::_onHomeButton_ClickHandler)
                     << connect(screen.refreshButton, &QPushButton::clicked, this,
                                &ListMediatorBase::_onRefreshButton_ClickHandler);
    screen.errorContainer->addEventListener(CloseAlertEvent::CLOSE, this,
                                            &ListMediatorBase::_onErrorContainer_CloseHandler);
    bus().addEventListener(SystemErrorEvent::AUTH_ERROR, this, &ListMediatorBase::_onSystem_ErrorHandler);

    handleViewState();
    handlerLoader();
    if (model().dataNeedsRefresh())
        model().getModelData(0);
    else
        setMenuButtonsStatus();
}

void ListMediatorBase::onRemove()
{
    // The call is virtual, so a derived class drops its own list connections here too.
    removeListHandlers();
    // A screen being destroyed takes its error box along.
    if (hasView())
        view().errorContainer->removeEventListener(CloseAlertEvent::CLOSE, this,
                                                   &ListMediatorBase::_onErrorContainer_CloseHandler);
    for (const QMetaObject::Connection &connection : std::as_const(_viewConnections))
        disconnect(connection);
    _viewConnections.clear();
    bus().removeEventListener(SystemErrorEvent::AUTH_ERROR, this, &ListMediatorBase::_onSystem_ErrorHandler);
}

void ListMediatorBase::showPaging(const IListModel &list, QLabel &text, QPushButton &previous, QPushButton &next,
                                  QPushButton &refresh, const QString &empty)
{
    // The last page may be short, so the end is capped by the total: index 25 with a page size of
    // 25 and a total of 40 gives 40, and the line reads "Showing 26 to 40 of 40". A total of 0
    // gives an end of 0 and selects the empty text. The index counts from 0, hence the 1 added for
    // display.
    const int end = std::min(list.index() + list.pageSize(), list.total());
    if (end <= 0)
        text.setText(empty);
    else
        text.setText(u"Showing %1 to %2 of %3"_s.arg(list.index() + 1).arg(end).arg(list.total()));

    const bool loading = list.loading();
    next.setEnabled(!loading && list.isNext());
    previous.setEnabled(!loading && list.isPrevious());
    refresh.setEnabled(!loading);
}

void ListMediatorBase::setMenuButtonsStatus()
{
    ListViewBase &screen = view();
    showPaging(model(), *screen.pagingText, *screen.previousButton, *screen.nextButton, *screen.refreshButton,
               u"No Titles To Show"_s);
}

void ListMediatorBase::handlerLoader()
{
    view().loadingbar->setVisible(model().loading());
}

// Runs at registration and on each change of the screen's state. Old connections go first, or the
// list would answer one tap several times. Renderers come before handlers because a derived
// addListHandler() may connect to the renderer just made. The scroll offset comes last, since it
// means nothing until the rows are in.
void ListMediatorBase::handleViewState()
{
    removeListHandlers();
    setRenderers();
    addListHandler();
    setData();
    setScrollPositionOnNextFrame();
}

void ListMediatorBase::setRenderers()
{
    ListViewBase &screen = view();
    const QString state = screen.currentState();
    // Portrait must match exactly, while any state name containing the landscape name counts as
    // landscape. A state that matches neither, or a list not made yet, leaves the renderers
    // untouched. The other methods that branch on the state use the same tests and must stay in
    // step with these.
    if (state == ScreenView::PORTRAIT && screen.list) {
        // Created on first use and kept across orientation changes. The mediator is the parent,
        // because a Qt view does not take ownership of its delegate.
        if (!_portraitItemRenderer)
            _portraitItemRenderer = createPortraitRenderer();
        if (screen.list->itemDelegate() != _portraitItemRenderer)
            screen.list->setItemDelegate(_portraitItemRenderer);
        screen.list->viewport()->update();
    } else if (state.contains(ScreenView::LANDSCAPE, Qt::CaseInsensitive) && screen.horizontalList) {
        if (!_landscapeItemRenderer)
            _landscapeItemRenderer = createLandscapeRenderer();
        if (screen.horizontalList->itemDelegate() != _landscapeItemRenderer)
            screen.horizontalList->setItemDelegate(_landscapeItemRenderer);
    }
}

QStyledItemDelegate *ListMediatorBase::createPortraitRenderer()
{
    auto *renderer = new IconItemRenderer(view().environment().applicationDPI(), this);
    renderer->setIconField(u"boxArtSmall"_s);
    // The same 64 by 90 that placeholderSmall is scaled to, so a row keeps its layout when the
    // real art replaces the placeholder.
    renderer->setIconSize(64, 90);
    renderer->setDecorator([](QPainter &painter, const QRect &rect, int) { Chevron2::paint(painter, rect); },
                           Chevron2::size(view().environment().applicationDPI()));
    renderer->setMessageFunction(verticalMessageLabelFunction());
    renderer->setIconPlaceholder(placeholderSmall);
    return renderer;
}

QStyledItemDelegate *ListMediatorBase::createLandscapeRenderer()
{
    auto *renderer = new ComplexIconRenderer(this);
    renderer->setIconField(u"boxArtLarge"_s);
    renderer->setIconSize(110, 150);
    renderer->setIconPlaceholder(placeholder);
    return renderer;
}

void ListMediatorBase::addListHandler()
{
    ListViewBase &screen = view();
    const QString state = screen.currentState();
    if (state == ScreenView::PORTRAIT && screen.list) {
        // A Qt view gets a new selection model when it is given another item model, so this
        // connection lasts only as long as the list keeps the present one.
        _listConnections << connect(screen.list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                    &ListMediatorBase::onList_ChangeHandler);
    } else if (state.contains(ScreenView::LANDSCAPE, Qt::CaseInsensitive) && screen.horizontalList) {
        // Tapping a tile that is already selected changes no selection, so the double click is
        // connected as a second way to open it.
        _listConnections << connect(screen.horizontalList->selectionModel(), &QItemSelectionModel::selectionChanged,
                                    this, &ListMediatorBase::onHorizontalList_ChangeHandler)
                         << connect(screen.horizontalList, &QListView::doubleClicked, this,
                                    &ListMediatorBase::_onHoriztonalList_DoubleClickHandler);
    }
}

void ListMediatorBase::removeListHandlers()
{
    for (const QMetaObject::Connection &connection : std::as_const(_listConnections))
        disconnect(connection);
    _listConnections.clear();
}

void ListMediatorBase::setData()
{
    ListViewBase &screen = view();
    // A model that holds no list yet counts as one with no rows.
    const QVariantList rows = model().list().value_or(QVariantList());
    const QString state = screen.currentState();
    if (state == ScreenView::PORTRAIT)
        screen.setRows(screen.list, rows);
    else if (state.contains(ScreenView::LANDSCAPE, Qt::CaseInsensitive))
        screen.setRows(screen.horizontalList, rows);
}

void ListMediatorBase::setScrollPosition()
{
    ListViewBase &screen = view();
    const QString state = screen.currentState();
    if (state == ScreenView::PORTRAIT) {
        // An offset of 0 is not applied: the list stays where it is.
        if (screen.list && verticalScrollPosition > 0) {
            // The rows just given may not be laid out yet, and the scroll range follows the layout.
            screen.list->doItemsLayout();
            // A scroll bar clamps its value to its range. With a range still at 0, a saved offset
            // of 500 would end as 0, which is why the layout is forced first.
            screen.list->verticalScrollBar()->setValue(int(verticalScrollPosition));
        }
    } else if (state.contains(ScreenView::LANDSCAPE, Qt::CaseInsensitive)) {
        if (screen.horizontalList && horizontalScrollPosition > 0) {
            screen.horizontalList->doItemsLayout();
            screen.horizontalList->horizontalScrollBar()->setValue(int(horizontalScrollPosition));
        }
    }
}

// Only reads the scroll bars and returns the pair; the held offsets are not changed.
QPair<double, double> ListMediatorBase::storeScrollPosition() const
{
    const ListViewBase &screen = view();
    const double horizontal = screen.horizontalList ? screen.horizontalList->horizontalScrollBar()->value() : 0;
    const double vertical = screen.list ? screen.list->verticalScrollBar()->value() : 0;
    return {horizontal, vertical};
}

void ListMediatorBase::onList_ChangeHandler()
{
    openSelected(view().list);
}

void ListMediatorBase::onHorizontalList_ChangeHandler()
{
    openSelected(view().horizontalList);
}

// The rows are replaced before the offset is scheduled, so the offset is measured against the new
// content.
void ListMediatorBase::onModelChange()
{
    setData();
    setMenuButtonsStatus();
    setScrollPositionOnNextFrame();
}

void ListMediatorBase::onModelLoadingChange()
{
    handlerLoader();
    setMenuButtonsStatus();
}

void ListMediatorBase::showError(const SystemErrorEvent &event)
{
    ErrorAlert *alert = view().errorContainer;
    alert->addError(event.fault(), event.details());
    alert->show();
}

// Waits for the next pass of the event loop. The mediator is the timer's context object, so its
// destruction cancels the call; a removal in between leaves it alive, hence the checks inside.
void ListMediatorBase::setScrollPositionOnNextFrame()
{
    QTimer::singleShot(0, this, [this] {
        if (isRegistered() && hasView())
            setScrollPosition();
    });
}

void ListMediatorBase::_onView_StateChangeHandler()
{
    handleViewState();
}

void ListMediatorBase::_onPreviousButton_ClickHandler()
{
    page(&IListModel::getPrevious, TrackingLabelUtil::GET_PREVIOUS, TrackingLabelUtil::PREVIOUS);
}

void ListMediatorBase::_onNextButton_ClickHandler()
{
    page(&IListModel::getNext, TrackingLabelUtil::GET_NEXT, TrackingLabelUtil::NEXT);
}

void ListMediatorBase::_onRefreshButton_ClickHandler()
{
    page(&IListModel::getRefresh, TrackingLabelUtil::GET_CURRENT, TrackingLabelUtil::REFRESH);
}

void ListMediatorBase::_onHomeButton_ClickHandler()
{
    stateModel.moveToView(ViewUtil::MAIN_MENU_VIEW, {}, view().homeButton, 0, 0);
}

void ListMediatorBase::_onHoriztonalList_DoubleClickHandler()
{
    openSelected(view().horizontalList);
}

void ListMediatorBase::_onErrorContainer_CloseHandler(const CloseAlertEvent &)
{
    // Focus moves to the screen first, since hiding a widget that has the focus makes Qt pass it
    // to some other widget.
    view().setFocus();
    view().errorContainer->hide();
}

void ListMediatorBase::_onSystem_ErrorHandler(const SystemErrorEvent &event)
{
    showError(event);
}

void ListMediatorBase::page(void (IListModel::*operation)(), const QString &action, const QString &label)
{
    IListModel &list = model();
    if (list.loading())
        return;
    // An offset belongs to the page it was taken on. At 0, setScrollPosition() does nothing when
    // the next page arrives, so the old offset is not forced onto other rows.
    horizontalScrollPosition = 0;
    verticalScrollPosition = 0;
    (list.*operation)();
    bus().dispatchEvent(TrackEvent(TrackEvent::EVENT, category, action, label, list.index()));
}

void ListMediatorBase::openSelected(QListView *list)
{
    if (!list)
        return;
    const QVariant row = view().selectedRow(list);
    // A row without a catalog item, or with a null one, opens nothing. This also covers a
    // selection change that leaves no such row selected.
    if (!row.value<std::shared_ptr<CatalogItemVO>>())
        return;
    // Both offsets go along whichever list was tapped; onRegister() reads the pair back from the
    // state model.
    const auto [horizontal, vertical] = storeScrollPosition();
    stateModel.moveToView(ViewUtil::CATALOG_DETAILS_VIEW, row, nullptr, horizontal, vertical);
}
