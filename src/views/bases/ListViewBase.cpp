/*
 * Builds the shared frame of the list screens and swaps lists in and out of it as the state
 * changes. The constructor makes no list, only the empty area for one; applyState() makes the list
 * a state needs on first use, and showList() puts it in that area and takes the other out. Both
 * lists keep their own model and selection, and nothing here copies rows from one to the other.
 * The static helpers depend on no ListViewBase object, so other screens can call them as well.
 */
#include "views/bases/ListViewBase.h"

#include "platform/Device.h"
#include "views/components/ErrorAlert.h"
#include "views/components/ListItemModel.h"
#include "views/components/LoadingBar.h"
#include "views/components/PagingBar.h"
#include "views/components/QueuePositionMenu.h"
#include "views/renderers/IconItemRenderer.h"
#include "views/skins/SmallIconButtonSkin.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void ListViewBase::dress(QListView *view)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, IconItemRenderer::BackgroundColor);
    palette.setColor(QPalette::Window, IconItemRenderer::BackgroundColor);
    palette.setColor(QPalette::Text, IconItemRenderer::HeadlineColor);
    view->setPalette(palette);
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->viewport()->setAttribute(Qt::WA_Hover);
    // Every row has the size of the first, so a long page is laid out without measuring each row.
    view->setUniformItemSizes(true);
    // A view does not own its model, so the view is made the model's parent to have them deleted
    // together. Setting the model also creates the selection model that selectedRow() reads.
    view->setModel(new ListItemModel(view));
}

// The button carries only an icon, so the tool tip and the accessible name are what tell the user
// its purpose.
QPushButton *ListViewBase::addHomeButton(ScreenView &screen)
{
    auto *button = new QPushButton(screen.actionBar());
    button->setObjectName(u"homeButton"_s);
    button->setToolTip(u"Main Menu"_s);
    button->setAccessibleName(u"Main Menu"_s);
    new SmallIconButtonSkin(button, u"icons/n"_s, screen.environment().applicationDPI());
    screen.navigationContent()->addWidget(button);
    return button;
}

QString ListViewBase::withTablet(const ScreenView &screen, const QString &state)
{
    // The window as it is now; a phone's layout has no tablet states however wide its window.
    // Asked in every state, so that the first screen fixes the layout where nothing did before.
    const Device &device = screen.environment().device;
    // Kept out of the condition below, where && would skip the call in every state but landscape.
    const bool tabletLayout = device.hasTabletLayout();
    // The limit is exclusive: a landscape tablet window 1000 pixels wide stays LANDSCAPE, one of
    // 1001 becomes LANDSCAPE_TABLET.
    if (state == LANDSCAPE && tabletLayout && device.size().width() > 1000)
        return LANDSCAPE_TABLET;
    return state;
}

ListViewBase::ListViewBase(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ScreenView(environment, data, parent)
{
    setTitle(u"Loading..."_s);
    setActionBarVisible(true);
    const int dpi = environment.applicationDPI();

    homeButton = addHomeButton(*this);

    errorContainer = new ErrorAlert(environment.urlOpener, environment.configuration, content());
    loadingbar = new LoadingBar(dpi, content());

    auto *footer = new PagingBar(dpi, content());
    pagingText = footer->pagingText;
    previousButton = footer->previousButton;
    nextButton = footer->nextButton;
    refreshButton = footer->refreshButton;

    // Holds the place between the loading bar and the footer, so lists can come and go without
    // disturbing the column's order.
    _listArea = new QVBoxLayout;
    _listArea->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(errorContainer);
    column->addWidget(loadingbar);
    column->addLayout(_listArea, 1);
    column->addWidget(footer);

    // Floats over the screen; the queue screens' mediators place it.
    queuePositionDialog = new QueuePositionMenu(this);
    queuePositionDialog->hide();
}

ListViewBase::~ListViewBase() = default;

QString ListViewBase::getCurrentViewState() const
{
    return withTablet(*this, ScreenView::getCurrentViewState());
}

// Rows for a list that does not exist yet are dropped, not stored, so they must be set again once
// a state has made that list. A view with some other kind of model is left as it is.
void ListViewBase::setRows(QListView *target, const QVariantList &rows)
{
    if (!target)
        return;
    if (auto *model = qobject_cast<ListItemModel *>(target->model()))
        model->setRows(rows);
}

QVariant ListViewBase::selectedRow(QListView *target)
{
    if (!target || !target->selectionModel())
        return {};
    const QModelIndexList selected = target->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    // dress() allows a single selection, so the first index is the only one.
    return selected.first().data(ListItemModel::RowRole);
}

// PORTRAIT uses list; every other state shares horizontalList. That one is arranged anew each
// time, because it may last have been laid out for the other landscape state.
void ListViewBase::applyState(const QString &state)
{
    if (state == PORTRAIT) {
        if (!list)
            list = makePortraitList();
        showList(list);
    } else {
        if (!horizontalList)
            horizontalList = makeHorizontalList();
        arrange(horizontalList, state == LANDSCAPE_TABLET ? tileLayout : horizontalLayout);
        showList(horizontalList);
    }
    // A tablet in landscape keeps its menu beside the screens.
    homeButton->setVisible(state != LANDSCAPE_TABLET);
}

void ListViewBase::resizeEvent(QResizeEvent *event)
{
    ScreenView::resizeEvent(event);
    // Keeps the floating menu above its siblings; raising it does not show it while it is hidden.
    queuePositionDialog->raise();
}

QListView *ListViewBase::makePortraitList()
{
    auto *view = new QListView(content());
    view->setObjectName(u"list"_s);
    dress(view);
    view->setFlow(QListView::TopToBottom);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

QListView *ListViewBase::makeHorizontalList()
{
    auto *view = new QListView(content());
    view->setObjectName(u"horizontalList"_s);
    dress(view);
    view->setViewMode(QListView::ListMode);
    // Lays the tiles out again whenever the view is resized, so a wrapped grid fits its columns to
    // the new width.
    view->setResizeMode(QListView::Adjust);
    return view;
}

// Going from portrait to landscape takes list out of the area and hides it, then adds
// horizontalList. Hiding is needed as well, since a widget removed from a layout stays visible at
// its old place. A list not made yet is skipped.
void ListViewBase::showList(QListView *shown)
{
    for (QListView *view : {list, horizontalList}) {
        if (!view || view == shown)
            continue;
        _listArea->removeWidget(view);
        view->hide();
    }
    // The same list may be shown twice in a row, as when LANDSCAPE turns into LANDSCAPE_TABLET;
    // the check keeps it from being added again.
    if (_listArea->indexOf(shown) < 0)
        _listArea->addWidget(shown);
    shown->show();
    queuePositionDialog->raise();
}

// Wrapped tiles run on downwards and a single row runs on sideways, so only the scroll bar of that
// direction is allowed.
void ListViewBase::arrange(QListView *target, const Arrangement &arrangement)
{
    target->setFlow(arrangement.flow);
    target->setWrapping(arrangement.wrapping);
    target->setHorizontalScrollBarPolicy(arrangement.wrapping ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    target->setVerticalScrollBarPolicy(arrangement.wrapping ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
