/*
 * Puts together a search row, one list and a paging footer in a single column. It is not a
 * ListViewBase but borrows that class's static helpers for the list and the home button, so
 * ListViewBase::setRows() and selectedRow() work on this list too.
 */
#include "views/PeopleSearchView.h"

#include "views/bases/ListViewBase.h"
#include "views/components/ErrorAlert.h"
#include "views/components/LoadingBar.h"
#include "views/components/PagingBar.h"
#include "views/components/SearchBox.h"

#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// addHomeButton() may be given *this in the initialiser list because the ScreenView part is
// already complete and the helper uses nothing else.
PeopleSearchView::PeopleSearchView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ScreenView(environment, data, parent),
      list(new QListView(content())),
      homeButton(ListViewBase::addHomeButton(*this)),
      loadingbar(new LoadingBar(environment.applicationDPI(), content())),
      errorContainer(new ErrorAlert(environment.urlOpener, environment.configuration, content()))
{
    setObjectName(u"peopleSearchView"_s);
    setTitle(u"People Search"_s);
    setActionBarVisible(true);
    const int dpi = environment.applicationDPI();

    auto *box = new SearchBox(dpi, u"Name"_s, content());
    // The search box and the footer make these controls; the view keeps plain pointers to them,
    // valid as long as those components live.
    inputField = box->inputField;
    goButton = box->goButton;

    list->setObjectName(u"list"_s);
    ListViewBase::dress(list);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *footer = new PagingBar(dpi, content());
    pagingText = footer->pagingText;
    previousButton = footer->previousButton;
    nextButton = footer->nextButton;
    refreshButton = footer->refreshButton;
    // Nothing to page before a first answer.
    for (QPushButton *button : {previousButton, nextButton, refreshButton})
        button->setEnabled(false);

    auto *column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(box);
    column->addWidget(errorContainer);
    column->addWidget(loadingbar);
    // Only the list stretches, so the search row stays at the top and the footer at the bottom,
    // however few rows there are.
    column->addWidget(list, 1);
    column->addWidget(footer);
}
