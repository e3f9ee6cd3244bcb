/*
 * Builds the category browsing screen: a list between the error and loading rows above and an
 * advertisement strip below. It derives from ScreenView directly and borrows the home button, list
 * styling and tablet states from static helpers of ListViewBase. getCurrentViewState works out the
 * state name, and applyState shows or hides the home button by it.
 */
#include "views/BrowseCategoryView.h"

#include "views/bases/ListViewBase.h"
#include "views/components/ErrorAlert.h"
#include "views/components/LoadingBar.h"
#include "views/skins/Theme.h"

#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The advertisement pages are laid out for a 50 pixel high strip at the 160 class.
constexpr int AdHeight = 50;

} // namespace

BrowseCategoryView::BrowseCategoryView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ScreenView(environment, data, parent),
      list(new QListView(content())),
      adHolder(new QWidget(content())),
      homeButton(ListViewBase::addHomeButton(*this)),
      loadingbar(new LoadingBar(environment.applicationDPI(), content())),
      errorContainer(new ErrorAlert(environment.urlOpener, environment.configuration, content()))
{
    setObjectName(u"browseCategoryView"_s);
    setTitle(u"Browse Categories"_s);
    setActionBarVisible(true);

    list->setObjectName(u"list"_s);
    ListViewBase::dress(list);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    adHolder->setObjectName(u"adHolder"_s);
    adHolder->setAttribute(Qt::WA_StyledBackground);
    // The height follows the screen density: a scale of 1.5 gives 75 pixels.
    adHolder->setFixedHeight(qRound(AdHeight * Theme::densityScale(environment.applicationDPI())));

    auto *column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(errorContainer);
    column->addWidget(loadingbar);
    // The stretch of 1 gives the list the height that the other rows leave over.
    column->addWidget(list, 1);
    column->addWidget(adHolder);
}

// Passes the base state through withTablet, so that applyState can be given the tablet state it
// compares with.
QString BrowseCategoryView::getCurrentViewState() const
{
    return ListViewBase::withTablet(*this, ScreenView::getCurrentViewState());
}

void BrowseCategoryView::applyState(const QString &state)
{
    // A tablet in landscape keeps its menu beside the screens.
    homeButton->setVisible(state != ListViewBase::LANDSCAPE_TABLET);
}
