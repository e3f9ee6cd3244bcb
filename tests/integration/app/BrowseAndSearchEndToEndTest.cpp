/*
 * Walks the browse, title search and people search screens on a phone and a tablet, in both
 * orientations, clicking and typing as a user would. The three long walks are methods of the
 * fixture, shared by the two tests, which add what differs by device: resizing, going back, and
 * reopening a section to find its last answer. A listener added after the sign-in stores a copy of
 * each move event, and the walks compare the last one with the record read from the clicked row.
 * The walks run in a fixed order, because each starts from the screen the one before it left.
 */
#include "integration/app/EndToEnd.h"

#include "events/MoveToViewEvent.h"
#include "framework/EventDispatcher.h"
#include "models/ApplicationStateModel.h"
#include "models/FilmographyModel.h"
#include "platform/SplitView.h"
#include "utils/ViewUtil.h"
#include "views/BrowseCategoryView.h"
#include "views/CatalogItemView.h"
#include "views/FilmographyView.h"
#include "views/ListMainMenuView.h"
#include "views/MainMenuView.h"
#include "views/PeopleSearchView.h"
#include "views/SearchView.h"
#include "views/TitlesByCategoryView.h"
#include "views/components/ListItemModel.h"
#include "views/components/LoadingBar.h"
#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/PersonVO.h"
#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The browse and search screens of the real application on the stand-in, phone and tablet.
// Opening a title or a person is checked by the move it asks for and what the move carries.
class BrowseAndSearchEndToEnd : public EndToEnd
{
protected:
    void startSignedIn(const QString &size, const QString &shotPrefix)
    {
        start(size);
        signInThroughThePage(u"avery"_s, u"lantern-41"_s, shotPrefix);
        // Cleared and subscribed only after the sign-in, so moves made while signing in are not
        // recorded. The event is cloned because the handler gets only a reference, and the tests
        // read it after the dispatch has ended.
        moves.clear();
        app->context().eventDispatcher().addEventListener(MoveToViewEvent::MOVE_TO_VIEW, this, [this](const Event &e) {
            moves.push_back(e.clone());
        });
    }

    // Null until a move has been recorded. The cast holds because the list is filled only by the
    // listener for MOVE_TO_VIEW. The event stays owned by the list, so callers must not keep the
    // pointer beyond a clear.
    const MoveToViewEvent *lastMove() const
    {
        return moves.empty() ? nullptr : static_cast<const MoveToViewEvent *>(moves.back().get());
    }

    // The phone's menu button or the tablet's side-menu entry.
    void openSection(QToolButton *MainMenuView::*button, const QString &entry)
    {
        // Only one argument counts on each device: the member pointer picks the button on a phone,
        // the entry's text picks the row on a tablet. A failed assertion in here ends just this
        // helper, so callers assert the screen they expect next.
        if (!mediator().isTablet()) {
            MainMenuView *menu = waitForScreen<MainMenuView>();
            ASSERT_TRUE(menu);
            QTest::mouseClick(menu->*button, Qt::LeftButton);
            return;
        }
        // The side menu lives in a navigator of its own, apart from the one for the content
        // screens. The cast gives null if another view is active there.
        auto *menu = qobject_cast<ListMainMenuView *>(mediator().menuNavigator()->activeView());
        ASSERT_TRUE(menu);
        for (int row = 0; row < menu->listModel->rowCount(); ++row) {
            if (menu->listModel->item(row)->text() != entry)
                continue;
            QListView *list = menu->list;
            // The row was found in listModel but is clicked through the list's own model, so both
            // have to number their rows alike.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(row, 0)).center());
            return;
        }
        FAIL() << "no side-menu entry " << entry.toStdString();
    }

    // Returns the first row whose display text matches exactly, or -1.
    static int rowNamed(const QListView *list, const QString &name)
    {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == name)
                return row;
        return -1;
    }
    // Scrolls the row to the top of the list, as far as the list scrolls, then taps it.
    static int chooseScrolled(QListView *list, const QString &name)
    {
        const int row = rowNamed(list, name);
        // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in
        // functions returning void.
        EXPECT_GE(row, 0) << name.toStdString();
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index, QAbstractItemView::PositionAtTop);
        // Read after the scroll and before the click, which may replace the screen. Callers keep
        // the value to compare it on their return. A row near the end cannot reach the top, so the
        // value is then the bar's maximum.
        const int scrolled = list->verticalScrollBar()->value();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        return scrolled;
    }
    // Gives the record behind a row, which the walks compare with the one a move carries.
    static QVariant rowOf(const QListView *list, int row)
    {
        return list->model()->index(row, 0).data(ListItemModel::RowRole);
    }
    static QString pagingOf(QLabel *label) { return label->text(); }

    // Waits for the exact line and returns false once WaitMs is over; callers then print what the
    // label reads instead.
    bool pagingReads(QLabel *label, const QString &line)
    {
        return QTest::qWaitFor([&] { return label->text() == line; }, WaitMs);
    }

    // A tablet's callout, opened by a name without a screen, goes first.
    void back(QWidget *screen)
    {
        if (mediator().isTablet() && mediator().splitView()->isCalloutOpen())
            QTest::keyClick(screen, Qt::Key_Escape);
        QTest::keyClick(screen, Qt::Key_Escape);
    }

    // The term of every search the stand-in heard on a path.
    static QStringList termsSentTo(const QString &path)
    {
        // Keeps the order of the request log, so last() on the result is the latest search.
        QStringList terms;
        for (const QJsonValue &entry : standIn->requestLog())
            if (entry[u"path"_s].toString() == path)
                terms << entry[u"params"_s][u"term"_s].toString();
        return terms;
    }

    // The screen a pick opened shows, and back leaves it; a phone then goes home, as from any list.
    template<class V>
    void leaveOpened()
    {
        V *opened = waitForScreen<V>();
        ASSERT_TRUE(opened);
        back(opened);
        // Asks the navigator for its active view each time and does not touch the opened view
        // again, which may be gone after going back.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !qobject_cast<V *>(mediator().contentNavigator()->activeView()); },
                                    WaitMs));
        // A tablet stays on the list the pick was made from; a phone ends on the main menu, where
        // the next section is opened.
        if (!mediator().isTablet())
            app->context().injector().get<ApplicationStateModel>().moveToView(ViewUtil::MAIN_MENU_VIEW);
    }

    void browseThreeLevelsAndBack(const QString &shots);
    void searchPageAndOpen(const QString &shots);
    void searchPeopleAndOpen(const QString &shots);

    std::vector<std::unique_ptr<Event>> moves;
};

// Goes down from the root through Special Interest and Dance to a genre's titles, back up level by
// level, then into a feed and one of its titles. A failed assertion returns from this method only,
// so the tests call it inside ASSERT_NO_FATAL_FAILURE to stop as well.
void BrowseAndSearchEndToEnd::browseThreeLevelsAndBack(const QString &shots)
{
    openSection(&MainMenuView::browseButton, u"Browse"_s);
    BrowseCategoryView *root = level(u"Browse Categories"_s);
    ASSERT_TRUE(root);
    EXPECT_TRUE(waitForPage(u"dpi-adsense.html"_s)) << "the advertisement under the categories";
    screenshot(shots + u"-browse-1-root"_s);
    const int rootScroll = chooseScrolled(root->list, u"Special Interest"_s);
    // The root must really have scrolled: with 0 here, the comparison on the way back would pass
    // even if no position were restored.
    EXPECT_GT(rootScroll, 0) << "the root's list is longer than the screen";

    BrowseCategoryView *special = level(u"Special Interest"_s);
    ASSERT_TRUE(special);
    screenshot(shots + u"-browse-2-special-interest"_s);
    const int specialScroll = chooseScrolled(special->list, u"Dance"_s);

    BrowseCategoryView *dance = level(u"Dance"_s);
    ASSERT_TRUE(dance);
    screenshot(shots + u"-browse-3-dance"_s);
    chooseScrolled(dance->list, u"Ballet & Modern Dance"_s);

    TitlesByCategoryView *titles = settled<TitlesByCategoryView>();
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles->title(), u"Ballet & Modern Dance"_s);
    ASSERT_TRUE(pagingReads(titles->pagingText, u"Showing 1 to 3 of 3"_s)) << pagingOf(titles->pagingText).toStdString();
    screenshot(shots + u"-browse-4-titles"_s);
    EXPECT_TRUE(pageViews().contains(u"/Titles By Category Genre: Ballet & Modern Dance"_s));

    // Back through every level, each with the scroll position it was left at.
    back(titles);
    // Each level is looked up again on the way back, so the walk does not rely on the earlier
    // views still existing.
    dance = level(u"Dance"_s);
    ASSERT_TRUE(dance);
    back(dance);
    special = level(u"Special Interest"_s);
    ASSERT_TRUE(special);
    // The position may be set only after the list has its rows again, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return special->list->verticalScrollBar()->value() == specialScroll; }, WaitMs));
    back(special);
    root = level(u"Browse Categories"_s);
    ASSERT_TRUE(root);
    EXPECT_TRUE(QTest::qWaitFor([&] { return root->list->verticalScrollBar()->value() == rootScroll; }, WaitMs))
            << root->list->verticalScrollBar()->value() << " != " << rootScroll;
    EXPECT_TRUE(waitForPage(u"dpi-adsense.html"_s)) << "a new advertisement with the new screen";

    // A feed is a leaf of the root; a title of it opens its details.
    root->list->scrollToTop();
    chooseScrolled(root->list, u"New Releases"_s);
    titles = settled<TitlesByCategoryView>();
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles->title(), u"New Releases"_s);
    // Only the start of the line is compared, which leaves the feed's total open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return titles->pagingText->text().startsWith(u"Showing 1 to 25 of "_s); }, WaitMs))
            << pagingOf(titles->pagingText).toStdString();
    screenshot(shots + u"-browse-5-feed"_s);
    // Portrait shows the titles in one list and the other layouts in a horizontal one; the click
    // has to go to the one on screen.
    QListView *list = titles->currentState() == u"portrait"_s ? titles->list : titles->horizontalList;
    // Taken before the click, while the row is still there. The comparison below is between shared
    // pointers, so the move must carry this very object and not an equal copy.
    const auto title = rowOf(list, 2).value<std::shared_ptr<CatalogItemVO>>();
    ASSERT_TRUE(title);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    ASSERT_TRUE(lastMove());
    EXPECT_EQ(lastMove()->view(), u"Catalog Details"_s);
    EXPECT_EQ(lastMove()->data().value<std::shared_ptr<CatalogItemVO>>(), title);
    leaveOpened<CatalogItemView>();
}

// Expects the search screen to be open or on its way, by the menu or the search key; unlike
// searchPeopleAndOpen(), it does not open its section itself.
void BrowseAndSearchEndToEnd::searchPageAndOpen(const QString &shots)
{
    SearchView *search = waitForScreen<SearchView>();
    ASSERT_TRUE(search);
    QTest::keyClicks(search->inputField, u"lantern"_s);
    QTest::keyClick(search->inputField, Qt::Key_Return);
    ASSERT_TRUE(pagingReads(search->pagingText, u"Showing 1 to 25 of 33"_s)) << pagingOf(search->pagingText).toStdString();
    screenshot(shots + u"-search-1-first-page"_s);
    QTest::mouseClick(search->nextButton, Qt::LeftButton);
    // The second page is kept full instead of starting at 26: with 33 hits and 25 to a page it
    // starts at 33 - 25 + 1 = 9, so titles 9 to 25 show on both pages.
    ASSERT_TRUE(pagingReads(search->pagingText, u"Showing 9 to 33 of 33"_s)) << pagingOf(search->pagingText).toStdString();
    EXPECT_FALSE(search->nextButton->isEnabled());
    QTest::mouseClick(search->previousButton, Qt::LeftButton);
    // Going back 25 from 9 would fall below the first title, so the page starts at 1 again.
    ASSERT_TRUE(pagingReads(search->pagingText, u"Showing 1 to 25 of 33"_s));

    // Every sign of the term reaches the stand-in as typed, and finds its title.
    const QString awkward = u"Brenna & Cato's \"Última\""_s;
    // The term holds an ampersand, an apostrophe, double quotes and an accented letter. An
    // ampersand left unescaped would end the parameter in a query string and cut the term short.
    search->inputField->setText(awkward);
    QTest::mouseClick(search->goButton, Qt::LeftButton);
    ASSERT_TRUE(pagingReads(search->pagingText, u"Showing 1 to 1 of 1"_s)) << pagingOf(search->pagingText).toStdString();
    // Earlier searches for "lantern" went to the same path, so only the last term counts. The
    // answer has already been shown, so the request is sure to be in the log.
    EXPECT_EQ(termsSentTo(u"/api/catalog/titles"_s).last(), awkward);
    QListView *list = search->currentState() == u"portrait"_s ? search->list : search->horizontalList;
    const auto found = rowOf(list, 0).value<std::shared_ptr<CatalogItemVO>>();
    ASSERT_TRUE(found);
    // The title is longer than the term, so a match on part of it is enough.
    EXPECT_EQ(found->titleRegular(), u"Brenna & Cato's \"Última\" Café"_s);
    screenshot(shots + u"-search-2-awkward"_s);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_TRUE(lastMove());
    EXPECT_EQ(lastMove()->view(), u"Catalog Details"_s);
    EXPECT_EQ(lastMove()->data().value<std::shared_ptr<CatalogItemVO>>(), found);
    leaveOpened<CatalogItemView>();
}

void BrowseAndSearchEndToEnd::searchPeopleAndOpen(const QString &shots)
{
    openSection(&MainMenuView::personButton, u"People Search"_s);
    PeopleSearchView *people = waitForScreen<PeopleSearchView>();
    ASSERT_TRUE(people);
    // A term without hits gives a line of its own. It also clears the way for the next wait, which
    // cannot be met by a line left over from an earlier search.
    people->inputField->setText(u"zzzz"_s);
    QTest::keyClick(people->inputField, Qt::Key_Return);
    ASSERT_TRUE(pagingReads(people->pagingText, u"No People To Show"_s)) << pagingOf(people->pagingText).toStdString();

    const QString awkward = u"Renée \"Ren\" D'Arcy"_s;
    people->inputField->setText(awkward);
    QTest::keyClick(people->inputField, Qt::Key_Return);
    ASSERT_TRUE(pagingReads(people->pagingText, u"Showing 1 to 1 of 1"_s)) << pagingOf(people->pagingText).toStdString();
    EXPECT_EQ(termsSentTo(u"/api/catalog/people"_s).last(), awkward);
    const auto person = rowOf(people->list, 0).value<std::shared_ptr<PersonVO>>();
    ASSERT_TRUE(person);
    // The name found goes on after the typed term, so the term matched only its beginning.
    EXPECT_EQ(person->name, u"Renée \"Ren\" D'Arcy-Ølund"_s);
    screenshot(shots + u"-people-1-found"_s);
    QTest::mouseClick(people->list->viewport(), Qt::LeftButton, {},
                      people->list->visualRect(people->list->model()->index(0, 0)).center());
    ASSERT_TRUE(lastMove());
    // Moves from the title search are still in the list, so the view's name and the person tie
    // this one to the click.
    EXPECT_EQ(lastMove()->view(), u"Filmography"_s);
    EXPECT_EQ(lastMove()->data().value<std::shared_ptr<PersonVO>>(), person);
    // The filmography is the chosen person's, not the one opened before.
    FilmographyView *filmography = waitForScreen<FilmographyView>();
    ASSERT_TRUE(filmography);
    // The model must hold the same object the row gave, compared by pointer; the title is waited
    // for separately because it may follow later.
    EXPECT_EQ(app->context().injector().get<FilmographyModel>().selectedPerson(), person);
    EXPECT_TRUE(QTest::qWaitFor([&] { return filmography->title() == person->name; }, WaitMs))
            << filmography->title().toStdString();
    leaveOpened<FilmographyView>();
}

} // namespace

TEST_F(BrowseAndSearchEndToEnd, PhoneBrowsesSearchesTitlesAndPeople)
{
    startSignedIn(u"480x800"_s, u"phone-browse"_s);
    ASSERT_NO_FATAL_FAILURE(browseThreeLevelsAndBack(u"phone-portrait"_s));

    ASSERT_TRUE(waitForScreen<MainMenuView>());
    // Turned while the menu is showing, so that the browse screen is opened in landscape.
    app->resize(800, 480);
    openSection(&MainMenuView::browseButton, u"Browse"_s);
    BrowseCategoryView *root = level(u"Browse Categories"_s);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->currentState(), u"landscape"_s);
    EXPECT_TRUE(waitForPage(u"dpi-adsense.html"_s));
    screenshot(u"phone-landscape-browse-1-root"_s);
    chooseScrolled(root->list, u"Top 100"_s);
    TitlesByCategoryView *top = settled<TitlesByCategoryView>();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->currentState(), u"landscape"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top->pagingText->text().startsWith(u"Showing 1 to 25 of "_s); }, WaitMs));
    // In landscape the titles are read from the horizontal list, as in the walk above.
    EXPECT_GT(top->horizontalList->model()->rowCount(), 0) << "the tiles of the feed";
    screenshot(u"phone-landscape-browse-2-titles"_s);
    back(top);
    root = level(u"Browse Categories"_s);
    ASSERT_TRUE(root);
    // Turned back before leaving, so that the menu and the search walk after it run in portrait
    // again.
    app->resize(480, 800);
    back(root);

    openSection(&MainMenuView::searchButton, u"Search Catalog"_s);
    ASSERT_NO_FATAL_FAILURE(searchPageAndOpen(u"phone-portrait"_s));
    ASSERT_TRUE(waitForScreen<MainMenuView>());
    app->resize(800, 480);
    openSection(&MainMenuView::searchButton, u"Search Catalog"_s);
    SearchView *search = settled<SearchView>();
    ASSERT_TRUE(search);
    // Nothing is typed after reopening: the line is that of the last search in the walk, the one
    // for the awkward title with its single hit.
    ASSERT_TRUE(pagingReads(search->pagingText, u"Showing 1 to 1 of 1"_s)) << "the last answer, held an hour";
    screenshot(u"phone-landscape-search"_s);
    app->resize(480, 800);
    back(search);

    ASSERT_NO_FATAL_FAILURE(searchPeopleAndOpen(u"phone-portrait"_s));
    ASSERT_TRUE(waitForScreen<MainMenuView>());
    app->resize(800, 480);
    openSection(&MainMenuView::personButton, u"People Search"_s);
    PeopleSearchView *people = waitForScreen<PeopleSearchView>();
    ASSERT_TRUE(people);
    // Read without a wait, so the last answer has to be on the screen as soon as it shows.
    EXPECT_EQ(people->pagingText->text(), u"Showing 1 to 1 of 1"_s) << "the last answer, held an hour";
    screenshot(u"phone-landscape-people"_s);
    EXPECT_EQ(exits, 0);
}

TEST_F(BrowseAndSearchEndToEnd, TabletBrowsesSearchesTitlesAndPeople)
{
    startSignedIn(u"1280x800"_s, u"tablet-browse"_s);
    ASSERT_NO_FATAL_FAILURE(browseThreeLevelsAndBack(u"tablet-landscape"_s));
    // On a tablet the walk ends by going back only from the details, so the feed's titles are
    // still the active screen.
    TitlesByCategoryView *feed = waitForScreen<TitlesByCategoryView>();
    ASSERT_TRUE(feed) << "the tablet keeps its screens";
    // In landscape the side menu is beside the content, so there is no need for a home button; the
    // portrait check further down expects the opposite.
    EXPECT_FALSE(feed->homeButton->isVisible());
    back(feed);

    // The search key opens the title search from any screen.
    ASSERT_TRUE(waitForScreen<BrowseCategoryView>());
    QTest::keyClick(mediator().contentNavigator()->activeView(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(searchPageAndOpen(u"tablet-landscape"_s));
    ASSERT_NO_FATAL_FAILURE(searchPeopleAndOpen(u"tablet-landscape"_s));

    // The people screen now lies over the search, and the search over the browse root. The two
    // steps back below uncover them in that order, each in its portrait layout.
    app->resize(800, 1280);
    PeopleSearchView *people = waitForScreen<PeopleSearchView>();
    ASSERT_TRUE(people);
    screenshot(u"tablet-portrait-people"_s);
    back(people);
    SearchView *search = waitForScreen<SearchView>();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->currentState(), u"portrait"_s);
    screenshot(u"tablet-portrait-search"_s);
    back(search);
    BrowseCategoryView *root = level(u"Browse Categories"_s);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->homeButton->isVisible()) << "in portrait the menu is behind the home button";
    EXPECT_TRUE(waitForPage(u"dpi-adsense.html"_s));
    screenshot(u"tablet-portrait-browse-root"_s);
    chooseScrolled(root->list, u"Top 100"_s);
    TitlesByCategoryView *top = settled<TitlesByCategoryView>();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->currentState(), u"portrait"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return top->pagingText->text().startsWith(u"Showing 1 to 25 of "_s); }, WaitMs));
    screenshot(u"tablet-portrait-browse-titles"_s);
    EXPECT_EQ(exits, 0);
}
