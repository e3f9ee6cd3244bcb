#include "integration/app/EndToEnd.h"

#include "platform/SplitView.h"
#include "views/CreditsView.h"
#include "views/DiscQueueView.h"
#include "views/ListMainMenuView.h"
#include "views/LoginView.h"
#include "views/RecommendationsView.h"
#include "views/bases/ListViewBase.h"
#include "views/components/ListItemModel.h"
#include "views/components/LoadingBar.h"
#include "views/renderers/ImageRequestQueue.h"
#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

class TabletEndToEnd : public EndToEnd
{
protected:
    // The label must match the row's whole text, and the first match wins. With no match the
    // answer is -1, which callers rule out before they pass the row to pick.
    static int rowNamed(ListMainMenuView *menu, const QString &label)
    {
        for (int row = 0; row < menu->listModel->rowCount(); ++row)
            if (menu->listModel->item(row)->text() == label)
                return row;
        return -1;
    }

    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // list widget itself. The row has to lie within the visible part of the menu.
    void pick(ListMainMenuView *menu, int row)
    {
        QListView *list = menu->list;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    }

    // Every picture of the rows the list shows was asked of the service, with no input; false
    // while the list shows none.
    static bool picturesAsked(const QListView *list, const QString &field)
    {
        // Holds the picture paths of the rows in view; the field names which size of box art is
        // looked up in the row's data.
        QStringList wanted;
        const QRect shown = list->viewport()->rect();
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            // A row that is only partly in view counts as shown, while rows scrolled out of view
            // are left aside.
            if (list->visualRect(index).intersects(shown))
                wanted << ImageRequestQueue::iconUrl(index.data(ListItemModel::RowRole), field).path();
        }
        // The log is read anew on each call, so polling this function picks up requests as they
        // arrive. Only paths are compared, and repeated requests for one picture count once.
        QSet<QString> asked;
        for (const QJsonValue &entry : standIn->requestLog())
            asked << entry[u"path"_s].toString();
        // all_of is true for an empty list, so without the first test a list with no rows yet
        // would pass at once. A row whose picture address is empty fails the check.
        return !wanted.isEmpty() && std::all_of(wanted.cbegin(), wanted.cend(), [&](const QString &path) {
            return !path.isEmpty() && asked.contains(path);
        });
    }

    // Waits for the screen first and then for its loading bar to go. The second wait's result is
    // dropped, so the screen is returned even if the bar is still showing; null means the screen
    // never came.
    template<class V>
    V *waitForList()
    {
        V *screen = waitForScreen<V>();
        if (screen)
            (void)QTest::qWaitFor([screen] { return !screen->loadingbar->isVisible(); }, WaitMs);
        return screen;
    }
};

} // namespace

TEST_F(TabletEndToEnd, LandscapeSideMenuThenPortraitCalloutThenCreditsAndLogout)
{
    start(u"1280x800"_s);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"tablet-landscape"_s);
    RecommendationsView *first = waitForList<RecommendationsView>();
    ASSERT_TRUE(first);
    EXPECT_TRUE(QTest::qWaitFor([&] { return picturesAsked(first->horizontalList, u"boxArtLarge"_s); }, WaitMs))
            << "the first screen's tiles get their pictures";
    EXPECT_EQ(mediator().contentNavigator()->length(), 1) << "the recommendations are the content's only screen";
    ListMainMenuView *menu = sideMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible()) << "the side menu is always shown in landscape";
    EXPECT_EQ(menu->listModel->rowCount(), 12) << "the entries of an account with discs";
    EXPECT_TRUE(waitForPage(u"dpi.html"_s)) << "the side menu's advertisement";
    screenshot(u"tablet-landscape-3-recommendations"_s);

    const int discRow = rowNamed(menu, u"Disc Queue"_s);
    ASSERT_GE(discRow, 0);
    pick(menu, discRow);
    ASSERT_TRUE(waitForList<DiscQueueView>());
    EXPECT_EQ(mediator().contentNavigator()->length(), 2);
    screenshot(u"tablet-landscape-4-disc-queue"_s);

    // The next start is in portrait: the menu opens in a callout at the home button.
    app.reset();
    // The stored sign-in carries over, so this start reaches the recommendations without the login
    // page. Pointers into the first application are dead from here on, which is why the menu is
    // fetched again below.
    openStorage();
    start(u"800x1280"_s);
    RecommendationsView *recommendations = waitForList<RecommendationsView>();
    ASSERT_TRUE(recommendations);
    EXPECT_FALSE(mediator().splitView()->isCalloutOpen());
    // Rows restored from the store before the screen was shown: their pictures too, untouched.
    EXPECT_TRUE(QTest::qWaitFor([&] { return picturesAsked(recommendations->list, u"boxArtSmall"_s); }, WaitMs))
            << "the restored rows get their pictures";
    screenshot(u"tablet-portrait-1-recommendations"_s);
    QTest::mouseClick(recommendations->homeButton, Qt::LeftButton);
    EXPECT_TRUE(mediator().splitView()->isCalloutOpen());
    screenshot(u"tablet-portrait-2-menu-callout"_s);
    QTest::keyClick(recommendations, Qt::Key_Escape);
    EXPECT_FALSE(mediator().splitView()->isCalloutOpen()) << "back hides the callout";
    EXPECT_TRUE(waitForScreen<RecommendationsView>()) << "and leaves the screen as it was";

    // With the callout closed, the menu key opens the side menu's overlay and closes it again.
    menu = sideMenu();
    ASSERT_TRUE(menu);
    QTest::keyClick(recommendations, Qt::Key_F2);
    // isHidden looks at the group's own flag alone, so it tells the overlay's state even while the
    // callout around the menu is closed, when isVisible would be false.
    EXPECT_FALSE(menu->menuGroup->isHidden());
    QTest::keyClick(recommendations, Qt::Key_F2);
    EXPECT_TRUE(menu->menuGroup->isHidden());

    QTest::mouseClick(recommendations->homeButton, Qt::LeftButton);
    menu = sideMenu();
    ASSERT_TRUE(menu);
    QTest::keyClick(menu, Qt::Key_F2);
    // The credits button sits in the overlay, so both the callout and the overlay must be open
    // before it can be clicked.
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->creditsButton->isVisible(); }, WaitMs));
    QTest::mouseClick(menu->creditsButton, Qt::LeftButton);
    CreditsView *credits = waitForScreen<CreditsView>();
    ASSERT_TRUE(credits);
    // Back closes the side menu's overlay, then the callout.
    QTest::keyClick(credits, Qt::Key_Escape);
    // The first press was used up by the overlay and this one by the callout, so the credits
    // screen stays, as the check below confirms.
    QTest::keyClick(credits, Qt::Key_Escape);
    EXPECT_FALSE(mediator().splitView()->isCalloutOpen());
    EXPECT_TRUE(waitForScreen<CreditsView>());
    screenshot(u"tablet-portrait-3-credits"_s);
    QTest::mouseClick(credits->blogButton, Qt::LeftButton);
    // Must stop the test here, since last() needs a list with at least one entry.
    ASSERT_FALSE(urlOpener.opened.isEmpty());
    EXPECT_TRUE(urlOpener.opened.last().path().endsWith(u"/blog"_s)) << "the configured page opens outside";

    // Logout: the sections go with the subscriber and the login page comes back.
    QTest::mouseClick(credits->homeButton, Qt::LeftButton);
    menu = sideMenu();
    QTest::keyClick(menu, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->logoutButton->isVisible(); }, WaitMs));
    QTest::mouseClick(menu->logoutButton, Qt::LeftButton);
    ASSERT_TRUE(waitForScreen<LoginView>());
    // The menu is the same object as before the logout: its entries are emptied in place.
    EXPECT_EQ(menu->listModel->rowCount(), 0) << "no sections without a subscriber";
    EXPECT_TRUE(waitForPage(u"/web/oauth/login"_s));
    screenshot(u"tablet-portrait-4-after-logout"_s);
    EXPECT_EQ(exits, 0);
}

TEST_F(TabletEndToEnd, EveryListScreenFromTheSideMenuInLandscapeAndPortrait)
{
    start(u"1280x800"_s);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"tablet-lists"_s);
    ListMainMenuView *menu = sideMenu();
    ASSERT_TRUE(menu);
    const QStringList sections = {u"Disc Queue"_s, u"Instant Queue"_s, u"Unavailable Disc Queue"_s,
                                  u"Unavailable Instant Queue"_s, u"At Home"_s, u"Shipped"_s, u"Returned"_s,
                                  u"Watched"_s, u"Recommendations"_s};
    for (const QString &section : sections) {
        SCOPED_TRACE(section.toStdString());
        const int row = rowNamed(menu, section);
        ASSERT_GE(row, 0);
        pick(menu, row);
        ListViewBase *screen = waitForList<ListViewBase>();
        ASSERT_TRUE(screen);
        // The loading bar alone does not prove that rows arrived; the paging text is awaited as
        // well before the layout is checked.
        ASSERT_TRUE(QTest::qWaitFor([screen] { return screen->pagingText->text().startsWith(u"Showing"_s); }, WaitMs));
        EXPECT_EQ(screen->currentState(), ListViewBase::LANDSCAPE_TABLET);
        EXPECT_FALSE(screen->homeButton->isVisible()) << "the side menu is beside it";
        // Turns the label into a file name part: "At Home" becomes "at-home", giving
        // tablet-list-at-home-landscape.
        const QString name = section.toLower().replace(u' ', u'-');
        screenshot(u"tablet-list-%1-landscape"_s.arg(name));

        // Swapping the sides turns the running application, so the same screen object has to
        // change its state in place.
        app->resize(800, 1280);
        ASSERT_TRUE(QTest::qWaitFor([screen] { return screen->currentState() == u"portrait"_s; }, WaitMs));
        EXPECT_TRUE(screen->homeButton->isVisible()) << "in portrait the menu is behind the home button";
        screenshot(u"tablet-list-%1-portrait"_s.arg(name));
        // Landscape comes back first because the next round picks from the side menu, which is
        // beside the content only then. The back key then removes this section's screen, so the
        // stack does not grow from round to round.
        app->resize(1280, 800);
        QTest::keyClick(screen, Qt::Key_Escape);
    }
    EXPECT_EQ(mediator().contentNavigator()->length(), 1) << "each back took its screen off again";
}
