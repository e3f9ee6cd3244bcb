/*
 * Builds a menu whose rows come from setEntries() and whose lit row follows showScreen(). The two
 * calls may come in either order: the label is kept in _shownScreen, and both end in
 * lightShownRow(), which matches it against the rows. Lighting a row is kept apart from picking
 * one by blocking the selection model's signals, so listeners there hear only real picks.
 */
#include "views/ListMainMenuView.h"

#include "views/components/ErrorAlert.h"
#include "views/renderers/ListMainMenuViewInnerClass0.h"
#include "views/skins/OptionsPopupSkin.h"
#include "views/skins/Theme.h"
#include "views/skins/WhiteButtonSkin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>

using namespace Qt::StringLiterals;

ListMainMenuView::ListMainMenuView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ScreenView(environment, data, parent),
      logo(new QLabel(this)),
      list(new QListView(content())),
      listModel(new QStandardItemModel(this)),
      menuGroup(new QWidget(content())),
      creditsButton(new QPushButton(u"Credits"_s, menuGroup)),
      logoutButton(new QPushButton(u"Log out"_s, menuGroup)),
      adHolder(new QWidget(content())),
      errorContainer(new ErrorAlert(environment.urlOpener, environment.configuration, content()))
{
    setTitle(u"Vandry"_s);
    setActionBarVisible(true);

    logo->setObjectName(u"n"_s);
    logo->setPixmap(Theme::densityPixmap(Theme::picturePath(u"icons/n"_s), environment.applicationDPI(),
                                         devicePixelRatioF()));
    navigationContent()->addSpacing(10);
    navigationContent()->addWidget(logo);

    list->setObjectName(u"list"_s);
    list->setModel(listModel);
    list->setItemDelegate(new ListMainMenuViewInnerClass0(list));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Promises the view that all rows have the same size, so the delegate must not vary a row's
    // height.
    list->setUniformItemSizes(true);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    menuGroup->setObjectName(u"menuGroup"_s);
    new OptionsPopupSkin(menuGroup);
    auto *menuRow = new QHBoxLayout(menuGroup);
    menuRow->setContentsMargins(10, 10, 10, 10);
    menuRow->setSpacing(10);
    for (QPushButton *button : {creditsButton, logoutButton}) {
        button->setMinimumHeight(44);
        new WhiteButtonSkin(button);
        menuRow->addWidget(button);
    }
    creditsButton->setObjectName(u"creditsButton"_s);
    logoutButton->setObjectName(u"logoutButton"_s);
    menuGroup->hide();

    adHolder->setObjectName(u"adHolder"_s);
    adHolder->setFixedHeight(AdHolderHeight);
    errorContainer->setObjectName(u"errorContainer"_s);

    // The overlay menu shares the list's cell and lies over its lower edge.
    auto *grid = new QGridLayout(content());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(errorContainer, 0, 0);
    grid->addWidget(list, 1, 0);
    grid->addWidget(menuGroup, 1, 0, Qt::AlignBottom);
    grid->addWidget(adHolder, 2, 0);
    // The list's row takes all spare height, including the advertisement's 80 pixels whenever
    // adHolder is hidden.
    grid->setRowStretch(1, 1);
}

// Each row keeps its whole record under EntryRole, so entries() returns the records as they were
// given. The text comes from "label" and is empty when the record has none. Clearing the model
// also loses the lit row, hence the call at the end.
void ListMainMenuView::setEntries(const QVariantList &entries)
{
    listModel->clear();
    for (const QVariant &entry : entries) {
        auto *item = new QStandardItem(entry.toMap().value(u"label"_s).toString());
        item->setData(entry, ListMainMenuViewInnerClass0::EntryRole);
        item->setEditable(false);
        listModel->appendRow(item);
    }
    lightShownRow();
}

void ListMainMenuView::showScreen(const QString &label)
{
    _shownScreen = label;
    lightShownRow();
}

// The first row whose text equals _shownScreen wins when labels repeat; without a match nothing
// stays lit.
void ListMainMenuView::lightShownRow()
{
    QModelIndex shown;
    for (int row = 0; row < listModel->rowCount() && !shown.isValid(); ++row) {
        if (listModel->item(row)->text() == _shownScreen)
            shown = listModel->index(row, 0);
    }
    {
        // Not a pick: nobody hears it.
        const QSignalBlocker quiet(list->selectionModel());
        if (shown.isValid())
            list->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
        else
            list->selectionModel()->clear();
    }
    // The view itself learns of selection changes through the blocked signals, so it has to be
    // told to repaint or the old row would still look lit.
    list->viewport()->update();
}

QVariantList ListMainMenuView::entries() const
{
    QVariantList result;
    for (int row = 0; row < listModel->rowCount(); ++row)
        result << listModel->item(row)->data(ListMainMenuViewInnerClass0::EntryRole);
    return result;
}

// Tests for the exact state, so in every other one the holder is hidden.
void ListMainMenuView::applyState(const QString &state)
{
    adHolder->setVisible(state == LANDSCAPE);
}
