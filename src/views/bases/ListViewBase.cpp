#include "views/bases/ListViewBase.h"

#include "platform/Device.h"
#include "views/components/ErrorAlert.h"
#include "views/components/ListItemModel.h"
#include "views/components/LoadingBar.h"
#include "views/components/QueuePositionMenu.h"
#include "views/renderers/IconItemRenderer.h"
#include "views/skins/SmallIconButtonSkin.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton *pagingButton(QWidget *parent, const QString &name, const QString &picture, const QString &tip,
                          int densityClass)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    new SmallIconButtonSkin(button, picture, densityClass);
    return button;
}

} // namespace

ListViewBase::ListViewBase(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ScreenView(environment, data, parent)
{
    setTitle(u"Loading..."_s);
    setActionBarVisible(true);
    const int dpi = environment.applicationDPI();

    homeButton = addHomeButton();

    errorContainer = new ErrorAlert(environment.urlOpener, environment.configuration, content());
    loadingbar = new LoadingBar(dpi, content());

    pagingText = new QLabel(content());
    pagingText->setObjectName(u"pagingText"_s);
    pagingText->setTextFormat(Qt::PlainText);
    pagingText->setAlignment(Qt::AlignCenter);
    previousButton = pagingButton(content(), u"previousButton"_s, u"smallPreviousIcon"_s, u"Previous"_s, dpi);
    nextButton = pagingButton(content(), u"nextButton"_s, u"smallNextIcon"_s, u"Next"_s, dpi);
    refreshButton = pagingButton(content(), u"refreshButton"_s, u"smallRefreshIcon"_s, u"Refresh"_s, dpi);

    auto *footer = new QWidget(content());
    footer->setObjectName(u"pagingBar"_s);
    footer->setAutoFillBackground(true);
    QPalette footerPalette = footer->palette();
    footerPalette.setColor(QPalette::Window, QColor(0x18, 0x18, 0x1b));
    footerPalette.setColor(QPalette::WindowText, IconItemRenderer::HeadlineColor);
    footer->setPalette(footerPalette);
    auto *paging = new QHBoxLayout(footer);
    paging->setContentsMargins(6, 4, 6, 4);
    paging->addWidget(previousButton);
    paging->addWidget(pagingText, 1);
    paging->addWidget(refreshButton);
    paging->addWidget(nextButton);
    pagingText->setParent(footer);
    previousButton->setParent(footer);
    nextButton->setParent(footer);
    refreshButton->setParent(footer);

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
    const QString state = ScreenView::getCurrentViewState();
    if (state == LANDSCAPE && environment().device.resolution().width() > 1000)
        return LANDSCAPE_TABLET;
    return state;
}

void ListViewBase::setRows(QListView *target, const QVariantList &rows)
{
    if (!target)
        return;
    if (auto *model = qobject_cast<ListItemModel *>(target->model()))
        model->setRows(rows);
}

QVariant ListViewBase::selectedRow(QListView *target) const
{
    if (!target || !target->selectionModel())
        return {};
    const QModelIndexList selected = target->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    return selected.first().data(ListItemModel::RowRole);
}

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
    queuePositionDialog->raise();
}

QListView *ListViewBase::makePortraitList()
{
    auto *view = new QListView(content());
    view->setObjectName(u"list"_s);
    ListItemModel::dress(view);
    view->setFlow(QListView::TopToBottom);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return view;
}

QListView *ListViewBase::makeHorizontalList()
{
    auto *view = new QListView(content());
    view->setObjectName(u"horizontalList"_s);
    ListItemModel::dress(view);
    view->setViewMode(QListView::ListMode);
    view->setResizeMode(QListView::Adjust);
    return view;
}

void ListViewBase::showList(QListView *shown)
{
    for (QListView *view : {list, horizontalList}) {
        if (!view || view == shown)
            continue;
        _listArea->removeWidget(view);
        view->hide();
    }
    if (_listArea->indexOf(shown) < 0)
        _listArea->addWidget(shown);
    shown->show();
    queuePositionDialog->raise();
}

void ListViewBase::arrange(QListView *target, const Arrangement &arrangement)
{
    target->setFlow(arrangement.flow);
    target->setWrapping(arrangement.wrapping);
    target->setHorizontalScrollBarPolicy(arrangement.wrapping ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    target->setVerticalScrollBarPolicy(arrangement.wrapping ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
