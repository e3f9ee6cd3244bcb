/*
 * Pushes the category, titles, catalog search and people search screens and checks what they list,
 * request, track and where they lead. Screens takes away the commands that would fetch pages and
 * records the request events instead, so a model stays loading until the test hands it a page with
 * setModel or sends an error. Moves and tracking events are read back from the fixture, which
 * notes what was sent. A test therefore goes in rounds: act on a screen, look at the recorded
 * request, answer it, and look at the screen again.
 */
#include "views_listmediators/ListScreenFixture.h"

#include "controllers/browse/GetTitlesByGenreCommand.h"
#include "controllers/search/GetCatalogSearchDataCommand.h"
#include "controllers/search/GetPeopleDataCommand.h"
#include "models/BrowseModel.h"
#include "models/CatalogModel.h"
#include "models/PersonModel.h"
#include "support/ErrorAlertChecks.h"
#include "support/GenreTreePath.h"
#include "support/Wait.h"
#include "views/BrowseCategoryView.h"
#include "views/PeopleSearchView.h"
#include "views/SearchView.h"
#include "views/TitlesByCategoryView.h"
#include "views/components/ErrorAlert.h"
#include "views/components/LoadingBar.h"
#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/PersonVO.h"
#include "webapis/vo/ServiceFault.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWebEngineView>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Node = std::shared_ptr<CategoryVO>;

// The browse and search screens on a phone (or the given device) over an empty store; the page
// requests stop at a recorder, and the test answers as the commands would.
class Screens
{
public:
    // The commands are unmapped before any screen is pushed; otherwise the first request would
    // start a real fetch beside the recorder.
    explicit Screens(const QStringList &arguments = {}) : fixture(arguments)
    {
        fixture.unmap<GetTitlesByGenreCommand, RequestDataEvent>(RequestDataEvent::GET_BROWSE_DATA);
        fixture.unmap<GetCatalogSearchDataCommand, RequestDataEvent>(RequestDataEvent::GET_CATALOG_DATA);
        fixture.unmap<GetPeopleDataCommand, RequestDataEvent>(RequestDataEvent::GET_PEOPLE_DATA);
        for (const QString &type : {RequestDataEvent::GET_BROWSE_DATA, RequestDataEvent::GET_CATALOG_DATA,
                                    RequestDataEvent::GET_PEOPLE_DATA})
            // Owned by a member: the fixture, first of the members, shares this one's address.
            bus().addEventListener(type, &requests, [this](const Event &event) {
                const auto &request = static_cast<const RequestDataEvent &>(event);
                // Written as the event's type and start index, such as "getBrowseData 15". The
                // term goes to a list of its own at the same position, so a test that reads terms
                // by position has to clear both lists together.
                requests << request.type() + u' ' + QString::number(request.startIndex());
                terms << request.term();
            });
        bus().addEventListener(MoveToViewEvent::MOVE_TO_VIEW, &webViewsWhenMoving, [this](const Event &) {
            // Counted while the move is being announced, which shows whether the advertisement was
            // already gone by then and not merely soon after.
            webViewsWhenMoving << int(webViews().size());
        });
    }
    // The listeners hold this object and write into its lists. Members are destroyed in reverse
    // order, so the lists go before the fixture with its bus, and an event sent during that
    // teardown would reach a dead list.
    ~Screens()
    {
        bus().removeAllEventListeners(&requests);
        bus().removeAllEventListeners(&webViewsWhenMoving);
    }

    EventDispatcher &bus() { return fixture.screens.bus(); }
    template<class T>
    T &get()
    {
        return fixture.screens.injector().get<T>();
    }
    // The categories are asked for first, so the tree is there even when no screen has been pushed
    // yet.
    Node root()
    {
        get<BrowseModel>().getCategoriesData();
        return get<BrowseModel>().mainGenre();
    }
    // The web views are children of the window and not of the screen that shows them, so only the
    // window's direct children are looked at.
    QList<QWebEngineView *> webViews() const
    {
        return fixture.screens.window.findChildren<QWebEngineView *>(Qt::FindDirectChildrenOnly);
    }
    // The tracked page names in the order they were sent.
    QStringList pages() const
    {
        QStringList names;
        for (const TrackEvent *page : fixture.sentOf<TrackEvent>(TrackEvent::PAGE))
            names << page->category();
        return names;
    }
    // Null as long as nothing has moved, so the tests assert it before reading the first move. The
    // pointer belongs to the fixture's record.
    const MoveToViewEvent *lastMove() const
    {
        const auto moves = fixture.sentOf<MoveToViewEvent>(MoveToViewEvent::MOVE_TO_VIEW);
        return moves.empty() ? nullptr : moves.back();
    }
    // The row is scrolled into view first: the rectangle of a row further down lies outside the
    // viewport, and a click at its centre would hit nothing.
    static void choose(QListView *list, int row)
    {
        list->scrollTo(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }
    // Gives -1 for a name that is not listed, which choose cannot click; use it with names the
    // list is known to hold.
    static int rowNamed(const QListView *list, const QString &name)
    {
        return int(ListScreenFixture::namesIn(list).indexOf(name));
    }

    ListScreenFixture fixture;
    QStringList requests;
    QVariantList terms;
    QList<int> webViewsWhenMoving;
};

// Rows are numbered from 0 and ids from 100, so with the prefix "Drama " row 3 is "Drama 3" with
// an id ending in 103. The id and the netflixId are the same.
QVariantList titles(int count, const QString &prefix)
{
    QVariantList rows;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<CatalogItemVO>();
        item->id() = item->netflixId() = u"http://api.test/catalog/titles/movies/%1"_s.arg(100 + i);
        item->titleRegular() = prefix + QString::number(i);
        rows << QVariant::fromValue(item);
    }
    return rows;
}

// Numbering starts at 0 whatever page the rows are meant for, so row 2 is "Person 2" on a later
// page as well.
QVariantList people(int count)
{
    QVariantList rows;
    for (int i = 0; i < count; ++i) {
        auto person = std::make_shared<PersonVO>();
        person->id = u"http://api.test/catalog/people/%1"_s.arg(i);
        person->name = u"Person %1"_s.arg(i);
        rows << QVariant::fromValue(person);
    }
    return rows;
}

} // namespace

// Follows the root level from its entries and its advertisement to the three ways out of it: a
// genre with a level below, a feed and the home button.
TEST(CategoryScreen, TheRootListsTheTreeAndEachEntryOpensItsLevelOrItsTitles)
{
    Screens s;
    auto *screen = s.fixture.screens.push<BrowseCategoryView>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), u"Browse Categories"_s);
    EXPECT_EQ(s.pages(), QStringList{u"Browse Genre: Browse Categories"_s});
    // The expected names are taken from the tree itself, in its order, so this checks the listing
    // and not the contents of the tree.
    QStringList terms;
    for (const Node &entry : *s.get<BrowseModel>().mainGenre()->children())
        terms << entry->term;
    EXPECT_EQ(ListScreenFixture::namesIn(screen->list), terms);
    ASSERT_EQ(s.webViews().size(), 1);
    QWebEngineView *ad = s.webViews().first();
    EXPECT_TRUE(QTest::qWaitFor(
            [&] { return ad->url().toString().endsWith(u"/vandry/android/160dpi-adsense.html"_s); }, WaitMs))
            << ad->url().toString().toStdString();
    // The advertisement is placed in window coordinates, so the holder's corner has to be mapped
    // there before the two can be compared.
    const QRect holder(screen->adHolder->mapTo(&s.fixture.screens.window, QPoint(0, 0)), screen->adHolder->size());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ad->geometry() == holder; }, WaitMs)) << "drawn over the holder";
    // The window and the navigator are both given the new size here to play the turn of the
    // device.
    s.fixture.screens.window.resize(800, 480);
    s.fixture.screens.navigator.resize(800, 480);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->currentState() == u"landscape"_s; }, WaitMs));
    // Worked out again at every poll, since the layout may still be settling. The width of 800 is
    // asked for as well, because before the new layout the advertisement and the holder would
    // still agree at their old place.
    const auto turned = [&] {
        return QRect(screen->adHolder->mapTo(&s.fixture.screens.window, QPoint(0, 0)), screen->adHolder->size());
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return ad->geometry() == turned() && turned().width() == 800; }, WaitMs))
            << "placed again after the turn";
    // Turned back so that the clicks below meet the portrait layout again.
    s.fixture.screens.window.resize(480, 800);
    s.fixture.screens.navigator.resize(480, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->currentState() == u"portrait"_s; }, WaitMs));
    EXPECT_TRUE(s.requests.isEmpty()) << "the entries are built in, not fetched";

    Screens::choose(screen->list, Screens::rowNamed(screen->list, u"Dramas"_s));
    ASSERT_TRUE(s.lastMove());
    EXPECT_EQ(s.lastMove()->view(), u"Browse"_s);
    // The move carries the node itself, and the same node is then the model's selected genre.
    const Node dramas = s.lastMove()->data().value<Node>();
    ASSERT_TRUE(dramas);
    EXPECT_EQ(dramas->term, u"Dramas"_s);
    EXPECT_EQ(s.get<BrowseModel>().selectedGenre(), dramas);
    // Exactly one move so far, and no web view left when it was sent. The web view lies over the
    // window and not in the screen, so it would otherwise cover the next screen.
    EXPECT_EQ(s.webViewsWhenMoving, QList<int>{0}) << "the advertisement goes before the move";

    Screens::choose(screen->list, Screens::rowNamed(screen->list, u"New Releases"_s));
    EXPECT_EQ(s.lastMove()->view(), u"Titles By Category"_s) << "a feed is a leaf";

    QTest::mouseClick(screen->homeButton, Qt::LeftButton);
    EXPECT_EQ(s.lastMove()->view(), u"Main Menu"_s);
    // The home button goes along as the related object, which a tablet needs as the anchor of its
    // menu callout.
    EXPECT_EQ(s.lastMove()->relatedObject(), screen->homeButton);
    EXPECT_TRUE(s.webViews().isEmpty());
}

// Each screen shows its own error in its box; the category screen's error type is never sent,
// yet its box answers it.
TEST(Screens, EachScreenShowsItsErrorsInItsBox)
{
    const ServiceFault fault(u"500"_s, u"Server Error"_s);
    {
        Screens s;
        auto *screen = s.fixture.screens.push<BrowseCategoryView>();
        ASSERT_TRUE(screen);
        expectAlertShowsUntilClosed(*screen->errorContainer, s.bus(), u"browseCategoryError"_s, fault,
                                    u"The categories <b>failed</b>."_s);
    }
    {
        Screens s;
        // A node without children is used, so the screen asks for its titles when it is pushed.
        // The error then has a loading to end, which the checks after the alert look at.
        const Node top = genreNodeAt(s.root(), {u"Top 100"_s});
        auto *screen = s.fixture.screens.push<TitlesByCategoryView>(QVariant::fromValue(top));
        ASSERT_TRUE(screen);
        expectAlertShowsUntilClosed(*screen->errorContainer, s.bus(), u"titlesByCategoryError"_s, fault,
                                    u"The titles failed."_s);
        EXPECT_FALSE(s.get<BrowseModel>().loading()) << "the fault command ends the loading";
        EXPECT_TRUE(screen->refreshButton->isEnabled());
    }
    {
        Screens s;
        auto *screen = s.fixture.screens.push<SearchView>();
        ASSERT_TRUE(screen);
        // The search screen asks for nothing by itself while nothing is stored, so the loading
        // that the error must end is started by hand. The term is set first, as it is what the
        // request searches for.
        s.get<CatalogModel>().setTerm(u"Lantern"_s);
        s.get<CatalogModel>().getModelData(0);
        expectAlertShowsUntilClosed(*screen->errorContainer, s.bus(), u"searchError"_s, fault, u"No search."_s);
        EXPECT_FALSE(s.get<CatalogModel>().loading());
        EXPECT_FALSE(screen->loadingbar->isVisible());
    }
    {
        Screens s;
        auto *screen = s.fixture.screens.push<PeopleSearchView>();
        ASSERT_TRUE(screen);
        s.get<PersonModel>().setTerm(u"Ilse"_s);
        s.get<PersonModel>().getModelData(0);
        expectAlertShowsUntilClosed(*screen->errorContainer, s.bus(), u"peopleError"_s, fault, u"No people."_s);
        EXPECT_FALSE(s.get<PersonModel>().loading());
        EXPECT_FALSE(screen->loadingbar->isVisible());
        // The people box also answers the sign-in error. It can be tried on the same screen
        // because the helper has closed the first alert.
        expectAlertShowsUntilClosed(*screen->errorContainer, s.bus(), u"authError"_s, fault, u"Signed out."_s);
    }
}

// The genre "Classics" tells the two names apart: its title reads "Classic Movies" while its page
// is tracked as "Classics". The path lists the terms from the root downwards, so two entries reach
// the second level.
TEST(CategoryScreen, ALevelIsTitledByItsGenreAndTrackedByItsTerm)
{
    const struct
    {
        QStringList path;
        // The leaf is the entry to choose, and it need not be an end of the tree: "Period Pieces"
        // has a level of its own and so opens another category screen.
        QString title, page, leaf, leafMove;
    } cases[] = {
            {{u"Dramas"_s}, u"Dramas"_s, u"Browse Genre: Dramas"_s, u"Period Pieces"_s, u"Browse"_s},
            {{u"Classics"_s}, u"Classic Movies"_s, u"Browse Genre: Classics"_s, u"Film Noir"_s,
             u"Titles By Category"_s},
            {{u"Dramas"_s, u"Dramas based on a book"_s}, u"Dramas based on a book"_s,
             u"Browse Genre: Dramas based on a book"_s, u"All"_s, u"Titles By Category"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        Screens s;
        const Node node = genreNodeAt(s.root(), c.path);
        auto *screen = s.fixture.screens.push<BrowseCategoryView>(QVariant::fromValue(node));
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->title(), c.title);
        EXPECT_EQ(s.pages(), QStringList{c.page});
        // Only the number of entries is compared here; their names are checked on the root level.
        EXPECT_EQ(ListScreenFixture::namesIn(screen->list).size(), node->children()->size());
        Screens::choose(screen->list, Screens::rowNamed(screen->list, c.leaf));
        ASSERT_TRUE(s.lastMove());
        EXPECT_EQ(s.lastMove()->view(), c.leafMove);
        EXPECT_EQ(s.lastMove()->data().value<Node>()->term, c.leaf);
    }
}

// Going back, the parent level registers while the child still slides out: the child must keep
// its own entries, and a level must never take another node's.
TEST(CategoryScreen, ALevelShowsOnlyItsOwnNodesEntries)
{
    Screens s;
    const Node dramas = genreNodeAt(s.root(), {u"Dramas"_s});
    auto *screen = s.fixture.screens.push<BrowseCategoryView>(QVariant::fromValue(dramas));
    ASSERT_TRUE(screen);
    const QStringList shown = ListScreenFixture::namesIn(screen->list);
    // Without entries the comparisons below would hold for a screen that shows nothing at all.
    ASSERT_FALSE(shown.isEmpty());

    BrowseModel &model = s.get<BrowseModel>();
    // Another level is selected and announced while this screen is still up, as the screen of that
    // level would do on registering.
    model.setSelectedGenre(genreNodeAt(model.mainGenre(), {u"Comedies"_s}));
    model.getCategoriesData();
    EXPECT_EQ(ListScreenFixture::namesIn(screen->list), shown);
    // An empty genre stands for the root, whose entries must be kept off this screen too.
    model.setSelectedGenre({});
    model.getCategoriesData();
    EXPECT_EQ(ListScreenFixture::namesIn(screen->list), shown) << "nor the root's";
    EXPECT_EQ(screen->title(), u"Dramas"_s);
}

// The landscape phone keeps its home button, so it is not the orientation alone that hides it:
// 800x480 shows the button and 1280x800 does not. The titles screen is pushed over the category
// screen and must reach the same state.
TEST(CategoryScreen, ATabletInLandscapeHidesTheHomeButtonOfBothScreens)
{
    const struct
    {
        QStringList arguments;
        QString state;
        bool home;
    } cases[] = {
            {{}, u"portrait"_s, true},
            {{u"--size"_s, u"800x480"_s}, u"landscape"_s, true},
            {{u"--size"_s, u"1280x800"_s}, u"landscapeTablet"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state.toStdString());
        Screens s(c.arguments);
        auto *category = s.fixture.screens.push<BrowseCategoryView>();
        ASSERT_TRUE(category);
        EXPECT_EQ(category->currentState(), c.state);
        EXPECT_EQ(category->homeButton->isVisible(), c.home);
        const Node leaf = genreNodeAt(s.get<BrowseModel>().mainGenre(), {u"Top 100"_s});
        auto *titlesScreen = s.fixture.screens.push<TitlesByCategoryView>(QVariant::fromValue(leaf));
        ASSERT_TRUE(titlesScreen);
        EXPECT_EQ(titlesScreen->currentState(), c.state);
        EXPECT_EQ(titlesScreen->homeButton->isVisible(), c.home);
    }
}

// A page of comedies is stored first, so there is something wrong to show: with an empty model the
// screen would look right even if it ignored whose page it was given.
TEST(TitlesScreen, ShowsAPageOnlyWhenItWasFetchedForItsNode)
{
    Screens s;
    BrowseModel &model = s.get<BrowseModel>();
    const Node comedies = genreNodeAt(s.root(), {u"Comedies"_s, u"Dark Comedies"_s});
    const Node dramas = genreNodeAt(model.mainGenre(), {u"Dramas"_s, u"Courtroom Dramas"_s});
    model.setSelectedGenre(comedies);
    // Asked for while the comedies are selected, which ties the page set next to that node.
    model.getModelData(0);
    model.setModel(titles(25, u"Comedy "_s), 60, 0, 25);
    // The comedies' own request is dropped, so what follows holds only what the pushed screen
    // asked for.
    s.requests.clear();
    s.terms.clear();

    auto *screen = s.fixture.screens.push<TitlesByCategoryView>(QVariant::fromValue(dramas));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), u"Courtroom Dramas"_s);
    EXPECT_EQ(s.pages(), QStringList{u"Titles By Category Genre: Courtroom Dramas"_s});
    EXPECT_EQ(s.requests, QStringList{u"getBrowseData 0"_s});
    ASSERT_EQ(s.terms.size(), 1);
    // The request names the node the screen was opened with, not the one selected before.
    EXPECT_EQ(s.terms.first().value<Node>(), dramas);
    EXPECT_EQ(ListScreenFixture::namesIn(screen->list), QStringList()) << "the comedies stay off the dramas' screen";
    EXPECT_EQ(screen->pagingText->text(), u"No Titles To Show"_s);
    EXPECT_FALSE(screen->nextButton->isEnabled());
    EXPECT_TRUE(screen->loadingbar->isVisible());

    // This answers the screen's own request, so the page now counts as the dramas': the list
    // fills, the paging line follows and the loading bar goes.
    model.setModel(titles(25, u"Drama "_s), 40, 0, 25);
    EXPECT_EQ(ListScreenFixture::namesIn(screen->list).first(), u"Drama 0"_s);
    EXPECT_EQ(screen->pagingText->text(), u"Showing 1 to 25 of 40"_s);
    EXPECT_TRUE(screen->nextButton->isEnabled());
    EXPECT_FALSE(screen->loadingbar->isVisible());

    QTest::mouseClick(screen->nextButton, Qt::LeftButton);
    // The next page would start at 25, but 40 titles leave only 15 from there. The start is moved
    // back to 40 - 25 = 15, so the last page is a full one.
    EXPECT_EQ(s.requests.last(), u"getBrowseData 15"_s);
    const auto paging = s.fixture.sentOf<TrackEvent>(TrackEvent::EVENT);
    ASSERT_FALSE(paging.empty());
    EXPECT_EQ(paging.back()->category(), u"Titles By Category Genre: Courtroom Dramas"_s);
    EXPECT_EQ(paging.back()->action(), u"GetNext"_s);
}

// The counterpart of the test above: the stored page was fetched for the same genre, so the screen
// takes it over as it is and sends no request.
TEST(TitlesScreen, AFreshPageOfAnEqualNodeShowsWithoutARequestAndOpensATitle)
{
    Screens s;
    BrowseModel &model = s.get<BrowseModel>();
    const Node dramas = genreNodeAt(s.root(), {u"Dramas"_s, u"All"_s});
    model.setSelectedGenre(dramas);
    model.getModelData(0);
    model.setModel(titles(10, u"Drama "_s), 10, 0, 25);
    s.requests.clear();

    // The details screen opens a genre by its name: a node made anew, equal to the tree's.
    auto named = std::make_shared<CategoryVO>();
    // Four fields make the node equal. It is another object than the tree's, so comparing pointers
    // would miss the match and fetch the page again.
    named->term = dramas->term;
    named->genre = dramas->genre;
    named->filter = dramas->filter;
    named->orderBy = dramas->orderBy;
    auto *screen = s.fixture.screens.push<TitlesByCategoryView>(QVariant::fromValue(named));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(s.requests.isEmpty());
    EXPECT_EQ(ListScreenFixture::namesIn(screen->list).size(), 10);
    EXPECT_EQ(screen->pagingText->text(), u"Showing 1 to 10 of 10"_s);

    // Rows count from 0, as do the made-up names, so this is "Drama 3".
    Screens::choose(screen->list, 3);
    ASSERT_TRUE(s.lastMove());
    EXPECT_EQ(s.lastMove()->view(), u"Catalog Details"_s);
    EXPECT_EQ(s.lastMove()->data().value<std::shared_ptr<CatalogItemVO>>()->titleRegular(), u"Drama 3"_s);
}

// The button and the Return key must do the same. A text of blanks sends no request but is tracked
// all the same, and the label keeps the text exactly as it was typed.
TEST(SearchScreen, GoAndEnterSearchTheTypedTextFromTheFirstPage)
{
    Screens s;
    auto *screen = s.fixture.screens.push<SearchView>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(s.requests.isEmpty()) << "nothing stored, nothing asked";
    EXPECT_EQ(s.pages(), QStringList{u"Search Catalog"_s});

    const struct
    {
        QString typed;
        bool enter;
        QStringList requests;
    } cases[] = {
            {u"  Lantern "_s, false, {u"getCatalogData 0"_s}},
            {u"Café & \"Co\""_s, true, {u"getCatalogData 0"_s}},
            {u"   "_s, false, {}},
            {QString(), true, {}},
    };
    CatalogModel &model = s.get<CatalogModel>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        s.requests.clear();
        s.terms.clear();
        // The fixture keeps the events of the earlier cases, so each case counts from here on.
        const size_t tracked = s.fixture.sentOf<TrackEvent>(TrackEvent::EVENT).size();
        screen->inputField->setText(c.typed);
        if (c.enter)
            QTest::keyClick(screen->inputField, Qt::Key_Return);
        else
            QTest::mouseClick(screen->goButton, Qt::LeftButton);
        EXPECT_EQ(s.requests, c.requests);
        if (!c.requests.isEmpty()) {
            // Compared through the model's own trimming, so this pins that the screen's term
            // agrees with it and not what the trimming removes.
            EXPECT_EQ(s.terms.first().toString(), SearchListModelBase::trimBlanks(c.typed));
            EXPECT_TRUE(screen->loadingbar->isVisible());
            // The answer ends the loading, so the next case starts with no search out.
            model.setModel(titles(25, c.typed), 33, 0, 25);
            EXPECT_EQ(screen->pagingText->text(), u"Showing 1 to 25 of 33"_s);
        }
        const auto events = s.fixture.sentOf<TrackEvent>(TrackEvent::EVENT);
        ASSERT_EQ(events.size(), tracked + 1) << "every search is tracked, a blank one too";
        EXPECT_EQ(events.back()->category(), u"Search Catalog"_s);
        EXPECT_EQ(events.back()->action(), u"Search"_s);
        EXPECT_EQ(events.back()->label(), c.typed);
    }
}

// Goes from a typed name through the pages to a person. This screen has a paging line of its own,
// which speaks of people where the titles screen speaks of titles.
TEST(PeopleScreen, ItsOwnPagingLineAndButtonsFollowEachPage)
{
    Screens s;
    PersonModel &model = s.get<PersonModel>();
    auto *screen = s.fixture.screens.push<PeopleSearchView>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(s.requests.isEmpty());
    EXPECT_EQ(s.pages(), QStringList{u"People Search"_s});

    screen->inputField->setText(u" Ilse"_s);
    QTest::keyClick(screen->inputField, Qt::Key_Return);
    EXPECT_EQ(s.requests, QStringList{u"getPeopleData 0"_s});
    EXPECT_EQ(s.terms.first().toString(), u" Ilse"_s) << "sent with the blank it was typed with";
    // No page has been set yet, so the first search is still out during both clicks and the count
    // must stay at 1.
    QTest::mouseClick(screen->nextButton, Qt::LeftButton);
    QTest::mouseClick(screen->refreshButton, Qt::LeftButton);
    EXPECT_EQ(s.requests.size(), 1) << "a tap while the search is out does nothing";

    const struct
    {
        // The index counts from 0 and the line from 1: 25 rows at index 15 read "16 to 40". That
        // reaches the total of 40, so Next is off, and since 15 is above 0, Previous is on.
        int rows, total, index;
        QString line;
        bool previous, next;
    } cases[] = {
            {0, 0, 0, u"No People To Show"_s, false, false},
            {25, 40, 0, u"Showing 1 to 25 of 40"_s, false, true},
            {25, 40, 15, u"Showing 16 to 40 of 40"_s, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // The pages are handed over without a request before each, as the buttons depend on the
        // page alone.
        model.setModel(people(c.rows), c.total, c.index, 25);
        EXPECT_EQ(screen->pagingText->text(), c.line);
        EXPECT_EQ(ListScreenFixture::namesIn(screen->list).size(), c.rows);
        EXPECT_EQ(screen->previousButton->isEnabled(), c.previous);
        EXPECT_EQ(screen->nextButton->isEnabled(), c.next);
        EXPECT_TRUE(screen->refreshButton->isEnabled());
    }

    // The last case ended on the final page, where Next is off, so the first page is put back
    // before it is clicked.
    model.setModel(people(25), 40, 0, 25);
    s.requests.clear();
    QTest::mouseClick(screen->nextButton, Qt::LeftButton);
    // As on the titles screen, the start is held at 40 - 25 = 15 instead of 25.
    EXPECT_EQ(s.requests, QStringList{u"getPeopleData 15"_s});
    const auto paging = s.fixture.sentOf<TrackEvent>(TrackEvent::EVENT);
    EXPECT_EQ(paging.back()->category(), u"People Search"_s);
    EXPECT_EQ(paging.back()->action(), u"GetNext"_s);
    EXPECT_EQ(paging.back()->value(), 0) << "the index of the page still shown";
    // Answers the request just sent, so the list is filled and idle when the row is chosen.
    model.setModel(people(25), 40, 15, 25);

    Screens::choose(screen->list, 2);
    ASSERT_TRUE(s.lastMove());
    EXPECT_EQ(s.lastMove()->view(), u"Filmography"_s);
    // The person travels with the move, so the filmography screen can tell whose films to show.
    const auto person = s.lastMove()->data().value<std::shared_ptr<PersonVO>>();
    ASSERT_TRUE(person);
    EXPECT_EQ(person->name, u"Person 2"_s);
}
