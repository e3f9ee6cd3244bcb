#include "integration/app/EndToEnd.h"

#include "models/ApplicationStateModel.h"
#include "platform/SplitView.h"
#include "platform/WebView.h"
#include "utils/LabelUtil.h"
#include "utils/ViewUtil.h"
#include "views/BrowseCategoryView.h"
#include "views/CatalogItemView.h"
#include "views/CreditsView.h"
#include "views/DiscQueueView.h"
#include "views/ListMainMenuView.h"
#include "views/MainMenuView.h"
#include "views/PeopleSearchView.h"
#include "views/RecommendationsView.h"
#include "views/SearchView.h"
#include "views/TitlesByCategoryView.h"
#include "views/components/ErrorAlert.h"
#include "views/components/ListItemModel.h"
#include "views/components/LoadingBar.h"
#include "views/components/QueuePositionMenu.h"
#include "views/mediators/ListMainMenuMediator.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/FormatAvailabilityVO.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What a subscriber sees of the screens, in the real application on the stand-in.
class AsSeenEndToEnd : public EndToEnd
{
protected:
    // The click goes to the viewport, which is where an item view takes its mouse events and whose
    // coordinates visualRect() uses. The scroll has to come first, since a row out of view has its
    // rectangle outside the viewport.
    static void tapRow(QListView *list, int row)
    {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    static void tapRowNamed(QListView *list, const QString &name)
    {
        // Compares the whole display text and taps the first match. A missing name is a non-fatal
        // failure, so the test carries on and stops at its next assertion on a screen.
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == name)
                return tapRow(list, row);
        ADD_FAILURE() << "no row " << name.toStdString();
    }

    // Signed in as the disc account, on the phone's menu.
    MainMenuView *phoneMenu(const QString &shotPrefix)
    {
        // The size is what makes this the phone layout. The result can be null when the menu does
        // not come, so callers assert it before use.
        start(u"480x800"_s);
        signInThroughThePage(u"avery"_s, u"lantern-41"_s, shotPrefix);
        return waitForScreen<MainMenuView>();
    }

    // Typed at the window, as a person types: the keys go wherever the focus is.
    void typeAtTheWindow(const QString &text)
    {
        // Keys sent to the window reach the widget that has the focus, so text turns up in a field
        // only if the screen focused it by itself. toLatin1() yields 0 for a character outside
        // Latin-1, which limits the text that can be typed this way.
        QWindow *window = app->windowHandle();
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }

    // The darkest of the theme's faces is far from the engine's white error page.
    bool darkAt(QWidget *widget)
    {
        // Grabs the whole window and not the widget alone, so whatever is drawn over or in place
        // of the widget counts too. The centre and two corners, set in by 4 pixels to miss the
        // border, must each have a grey value of 100 or less; white is 255.
        const QImage shot = app->grab().toImage();
        const QRect area(widget->mapTo(app.get(), QPoint(0, 0)), widget->size());
        for (const QPoint &p : {area.center(), area.topLeft() + QPoint(4, 4), area.bottomRight() - QPoint(4, 4)})
            if (qGray(shot.pixel(p)) > 100)
                return false;
        // A widget without a size shows no face at all, so it does not count as dark.
        return !area.isEmpty();
    }
};

} // namespace

TEST_F(AsSeenEndToEnd, PhoneGenreRowsSearchFieldsAndCredits)
{
    MainMenuView *menu = phoneMenu(u"as-seen-phone"_s);
    ASSERT_TRUE(menu);

    // A genre's titles come from the catalog, whose formats carry no rating: the rows show the
    // title's own, as its details do.
    QTest::mouseClick(menu->browseButton, Qt::LeftButton);
    BrowseCategoryView *root = level(u"Browse Categories"_s);
    ASSERT_TRUE(root);
    tapRowNamed(root->list, u"Special Interest"_s);
    BrowseCategoryView *special = level(u"Special Interest"_s);
    ASSERT_TRUE(special);
    tapRowNamed(special->list, u"Dance"_s);
    BrowseCategoryView *dance = level(u"Dance"_s);
    ASSERT_TRUE(dance);
    tapRowNamed(dance->list, u"Ballet & Modern Dance"_s);
    TitlesByCategoryView *titles = settled<TitlesByCategoryView>();
    ASSERT_TRUE(titles);
    // The screen can be there before its rows are, so the loop below waits for the three titles of
    // this genre.
    ASSERT_TRUE(QTest::qWaitFor([&] { return titles->list->model()->rowCount() == 3; }, WaitMs));
    // Counts the titles rated other than NR. Without it the loop would also pass on a genre where
    // each title is unrated, and prove nothing about ratings.
    int rated = 0;
    for (int row = 0; row < titles->list->model()->rowCount(); ++row) {
        const QVariant record = titles->list->model()->index(row, 0).data(ListItemModel::RowRole);
        const auto title = record.value<std::shared_ptr<CatalogItemVO>>();
        ASSERT_TRUE(title);
        // Guards the first() below, which must not be called on an empty list.
        ASSERT_TRUE(title->formatsList() && !title->formatsList()->isEmpty());
        EXPECT_TRUE(title->formatsList()->first()->rating.isEmpty()) << "the catalog's formats are not rated";
        // Only the text up to the first line break is checked. For a title rated PG it has to
        // contain "  PG  Avg Rating: ", with two spaces on either side of the rating.
        const QString firstLine = LabelUtil::subHeadlineLabelFunction(record).section(u'\n', 0, 0);
        EXPECT_TRUE(firstLine.contains(u"  "_s + title->rating() + u"  Avg Rating: "_s))
                << firstLine.toStdString() << " for " << title->rating().toStdString();
        rated += title->rating() != u"NR"_s;
    }
    EXPECT_GT(rated, 0) << "the genre holds rated titles";
    screenshot(u"as-seen-phone-1-genre-rows"_s);

    // The search key: what is typed goes into the field at once, and nothing pages before an answer.
    QTest::keyClick(titles, Qt::Key_F, Qt::ControlModifier);
    SearchView *search = waitForScreen<SearchView>();
    ASSERT_TRUE(search);
    // Both arrows are off because no answer has come yet, so there is no page to move from.
    EXPECT_FALSE(search->previousButton->isEnabled());
    EXPECT_FALSE(search->nextButton->isEnabled());
    screenshot(u"as-seen-phone-2-search-opened"_s);
    typeAtTheWindow(u"lantern"_s);
    EXPECT_EQ(search->inputField->text(), u"lantern"_s);
    // Return goes to the window as well, so the search is sent only if the field still has the
    // focus.
    QTest::keyClick(app->windowHandle(), Qt::Key_Return);
    // With 33 hits and 25 to a page, the first page reads 1 to 25: there is more ahead and nothing
    // behind, which the two arrow checks below confirm.
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->pagingText->text() == u"Showing 1 to 25 of 33"_s; }, WaitMs))
            << search->pagingText->text().toStdString();
    EXPECT_TRUE(search->nextButton->isEnabled());
    EXPECT_FALSE(search->previousButton->isEnabled());

    // The people search, never searched: its arrows too, and its field takes the typing.
    app->context().injector().get<ApplicationStateModel>().moveToView(ViewUtil::MAIN_MENU_VIEW);
    // Taken again after the move, so that nothing here depends on the first menu view still
    // existing.
    menu = waitForScreen<MainMenuView>();
    ASSERT_TRUE(menu);
    QTest::mouseClick(menu->personButton, Qt::LeftButton);
    PeopleSearchView *people = waitForScreen<PeopleSearchView>();
    ASSERT_TRUE(people);
    EXPECT_FALSE(people->previousButton->isEnabled());
    EXPECT_FALSE(people->nextButton->isEnabled());
    // No Return follows: this checks the focus only and leaves the people search without an
    // answer.
    typeAtTheWindow(u"ann"_s);
    EXPECT_EQ(people->inputField->text(), u"ann"_s);
    screenshot(u"as-seen-phone-3-people-opened"_s);

    // With no browser on the desktop, the credits' pages say so, not that the address is wrong.
    app->context().injector().get<ApplicationStateModel>().moveToView(ViewUtil::MAIN_MENU_VIEW);
    menu = waitForScreen<MainMenuView>();
    ASSERT_TRUE(menu);
    QTest::keyClick(menu, Qt::Key_F2);
    // The credits button shows only after the menu key, and a click on it before that would not
    // count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->creditsButton->isVisible(); }, WaitMs));
    QTest::mouseClick(menu->creditsButton, Qt::LeftButton);
    CreditsView *credits = waitForScreen<CreditsView>();
    ASSERT_TRUE(credits);
    // Has to be set before the click, since the error is expected at once, without a wait.
    urlOpener.refuse = true;
    QTest::mouseClick(credits->blogButton, Qt::LeftButton);
    ASSERT_TRUE(credits->errorContainer->isVisible());
    // The message is a fixed sentence followed by the address, so its start and its end are
    // checked separately and the host in between is left open.
    EXPECT_TRUE(credits->errorContainer->message().startsWith(
            u"The address could not be opened; this desktop has nothing set up to open it: "_s))
            << credits->errorContainer->message().toStdString();
    EXPECT_TRUE(credits->errorContainer->message().endsWith(u"/maker/blog"_s));
    screenshot(u"as-seen-phone-4-credits-no-browser"_s);
    EXPECT_EQ(exits, 0);
}

TEST_F(AsSeenEndToEnd, PhoneQueueMenuSaysWhyItRefusesAnEditWhileTheQueueLoads)
{
    MainMenuView *menu = phoneMenu(u"as-seen-queue"_s);
    ASSERT_TRUE(menu);
    QTest::mouseClick(menu->discQueueButton, Qt::LeftButton);
    DiscQueueView *queue = settled<DiscQueueView>();
    ASSERT_TRUE(queue);
    // More than three rows guarantees that row index 2, clicked below, exists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return queue->list->model()->rowCount() > 3; }, WaitMs));

    // The menu is open on an entry when the refresh goes out; the service answers it slowly.
    const QRect rect = queue->list->visualRect(queue->list->model()->index(2, 0));
    // Clicks 40 pixels in from the row's right edge, halfway down; a click there opens the
    // position menu for that entry.
    QTest::mouseClick(queue->list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 40, rect.center().y()));
    ASSERT_TRUE(queue->queuePositionDialog->isVisible());
    // Set after the first load, so that only the refresh is slowed. The path holds the user's id,
    // which is read from the storage after the sign-in. Three seconds leave time for the clicks
    // below to land while the queue is loading.
    ASSERT_TRUE(standIn->injectFault(u"/api/users/%1/queues/disc"_s.arg(ServiceStorage::getInstance().userId()),
                                     {{u"delay_ms"_s, 3000}}));
    QTest::mouseClick(queue->refreshButton, Qt::LeftButton);
    // Proves that the next click falls within the load; otherwise the edit could be accepted and
    // the test would check the wrong case.
    ASSERT_TRUE(queue->loadingbar->isVisible()) << "the queue is loading";
    QTest::mouseClick(queue->queuePositionDialog->moveToTopButton, Qt::LeftButton);
    // Checked without a wait: the refusal comes from the click itself and not from an answer of
    // the service.
    EXPECT_TRUE(queue->errorContainer->isVisible()) << "refused without a word";
    EXPECT_EQ(queue->errorContainer->message(), u"The queue is still loading. Try again once it shows."_s);
    EXPECT_FALSE(queue->queuePositionDialog->isVisible());
    screenshot(u"as-seen-queue-1-refused"_s);
    EXPECT_TRUE(settled<DiscQueueView>()) << "the refresh still arrives";
}

TEST_F(AsSeenEndToEnd, UprightTabletMenuKeyShowsTheOverlayAndATurnedDetailsScreenIsATabletOne)
{
    start(u"800x1280"_s);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"as-seen-tablet"_s);
    RecommendationsView *recommendations = settled<RecommendationsView>();
    ASSERT_TRUE(recommendations);
    // The first press of the menu key is meant to open the callout, so the test has to begin with
    // it closed.
    ASSERT_FALSE(mediator().splitView()->isCalloutOpen());

    // The menu key with the callout closed opens it, its overlay showing; again, the overlay goes.
    ListMainMenuView *menu = sideMenu();
    ASSERT_TRUE(menu);
    QTest::keyClick(recommendations, Qt::Key_F2);
    EXPECT_TRUE(mediator().splitView()->isCalloutOpen());
    EXPECT_TRUE(menu->menuGroup->isVisible()) << "the overlay shows";
    EXPECT_TRUE(menu->creditsButton->isVisible());
    screenshot(u"as-seen-tablet-1-menu-key-upright"_s);
    QTest::keyClick(recommendations, Qt::Key_F2);
    EXPECT_FALSE(menu->menuGroup->isVisible());
    EXPECT_TRUE(mediator().splitView()->isCalloutOpen()) << "the menu stays until back";
    // Escape closes the callout but must not leave the recommendations, whose list is tapped
    // below.
    QTest::keyClick(recommendations, Qt::Key_Escape);
    EXPECT_FALSE(mediator().splitView()->isCalloutOpen());

    // A title's cast, upright, then the tablet turned on its side.
    ASSERT_TRUE(QTest::qWaitFor([&] { return recommendations->list->model()->rowCount() > 0; }, WaitMs));
    tapRow(recommendations->list, 0);
    CatalogItemView *details = settled<CatalogItemView>();
    ASSERT_TRUE(details);
    details->selectTab(u"Cast"_s);
    // The state's name joins the layout and the chosen tab. After the resize it becomes
    // landscapeTabletAndCast: the layout part changes and the Cast tab stays chosen.
    EXPECT_EQ(details->currentState(), u"portraitAndCast"_s);
    EXPECT_TRUE(details->homeButton->isVisible());
    app->resize(1280, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return details->currentState() == u"landscapeTabletAndCast"_s; }, WaitMs))
            << details->currentState().toStdString();
    EXPECT_FALSE(details->homeButton->isVisible()) << "the side menu is beside it";
    screenshot(u"as-seen-tablet-2-details-turned"_s);
    EXPECT_EQ(exits, 0);
}

TEST_F(AsSeenEndToEnd, ATabletBannerWhosePageFailsLeavesTheHoldersOwnFace)
{
    // The maker's site is down; the service is not.
    ASSERT_TRUE(standIn->injectFault(u"/maker/vandry/android/160dpi.html"_s, {{u"count"_s, 100}, {u"drop"_s, true}}));
    // Started only after the fault is set, so that the banner's very first load already fails.
    start(u"1280x800"_s);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"as-seen-banner"_s);
    ASSERT_TRUE(settled<RecommendationsView>());
    ListMainMenuView *menu = sideMenu();
    ASSERT_TRUE(menu);
    // The map is asked by view and the result is cast to the concrete mediator to reach its web
    // view. The cast gives null for a missing mediator or one of another type, which the assertion
    // catches.
    auto *menuMediator =
            dynamic_cast<ListMainMenuMediator *>(app->context().mediatorMap().mediatorFor(menu));
    ASSERT_TRUE(menuMediator);
    WebView *banner = menuMediator->webView();
    ASSERT_TRUE(banner);
    // The page fails some time after the screen has settled, so the detaching is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !banner->isAttached(); }, WaitMs)) << "the error page is not shown";
    // Looks at the pixels as well, since a detached web view alone does not show what the holder
    // looks like on screen.
    EXPECT_TRUE(darkAt(menu->adHolder)) << "no light patch where the banner would be";
    screenshot(u"as-seen-banner-1-failed"_s);

    // The overlay opened and closed does not bring the error page back.
    QTest::keyClick(menu, Qt::Key_F2);
    QTest::keyClick(menu, Qt::Key_F2);
    // The first key opens the overlay and the second closes it; the banner must still be detached
    // after that round trip.
    EXPECT_FALSE(banner->isAttached());
    EXPECT_TRUE(darkAt(menu->adHolder));
}
