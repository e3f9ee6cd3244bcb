/*
 * Drives list screens as a user would and checks what they show, what they ask for and what they
 * track. Each test fills a model through setModel(), pushes the screen, taps or dispatches on the
 * event bus, then reads the widgets and the events the fixture recorded. The commands that would
 * answer requests or queue edits are unmapped in the two test fixtures, so an answer arrives only
 * when a test plays it by calling the model or dispatching an event. The model is filled before
 * the push, because a screen pushed over an empty model asks for its first page.
 */
#include "views_listmediators/ListScreenFixture.h"

#include "controllers/athome/GetAtHomeDataCommand.h"
#include "controllers/disc/AddToDiscQueueCommand.h"
#include "controllers/disc/RemoveFromDiscQueueCommand.h"
#include "events/ModelUpdateEvent.h"
#include "events/MoveTitleEvent.h"
#include "events/SystemErrorEvent.h"
#include "models/ApplicationStateModel.h"
#include "models/AtHomeModel.h"
#include "models/DiscQueueModel.h"
#include "models/InstantQueueModel.h"
#include "models/RecommendationsModel.h"
#include "models/ReturnedModel.h"
#include "models/ShippedModel.h"
#include "models/UnavailableDiscQueueModel.h"
#include "models/UnavailableInstantQueueModel.h"
#include "models/WatchedModel.h"
#include "platform/HardwareKeys.h"
#include "platform/ImageCache.h"
#include "support/TinyHttpServer.h"
#include "support/Wait.h"
#include "views/AtHomeView.h"
#include "views/DiscQueueView.h"
#include "views/InstantQueueView.h"
#include "views/RecommendationsView.h"
#include "views/ReturnedView.h"
#include "views/ShippedView.h"
#include "views/UnavailableDiscQueueView.h"
#include "views/UnavailableInstantQueueView.h"
#include "views/WatchedView.h"
#include "views/components/ErrorAlert.h"
#include "views/components/LoadingBar.h"
#include "views/components/QueuePositionMenu.h"
#include "views/renderers/ComplexIconRenderer.h"
#include "views/renderers/MoveQueuePositionIconItemRenderer.h"

#include <QApplication>
#include <QLabel>
#include <QWheelEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QUuid>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Compared as one value, so a single failed expectation shows all three buttons instead of only
// the first that differs.
struct ButtonStates
{
    bool previous;
    bool next;
    bool refresh;
    bool operator==(const ButtonStates &) const = default;
};

// Reads the enabled state at the moment of the call. The result is a snapshot, so it has to be
// taken again after each notice or tap.
ButtonStates buttonsOf(const ListViewBase &screen)
{
    return {screen.previousButton->isEnabled(), screen.nextButton->isEnabled(), screen.refreshButton->isEnabled()};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ButtonStates. Without it a failure would print raw bytes.
void PrintTo(const ButtonStates &b, std::ostream *os)
{
    *os << "previous " << b.previous << " next " << b.next << " refresh " << b.refresh;
}

// A row's text, left of the position handle, and the handle itself at the row's right edge.
QPoint textOf(const QListView &list, int row)
{
    // The point is in viewport coordinates, which is what a click sent to list.viewport() needs.
    // The row must be laid out and scrolled into view, or the click lands outside it.
    return {110, list.visualRect(list.model()->index(row, 0)).center().y()};
}
QPoint handleOf(const QListView &list, int row)
{
    // Row numbers start at 0 here, while queue positions start at 1, so row 2 is the handle of
    // position 3.
    const QRect rect = list.visualRect(list.model()->index(row, 0));
    return {rect.right() - 40, rect.center().y()};
}

// Runs the At Home screen with its fetch command removed. Requests are recorded but stay
// unanswered, which lets a test look at the loading state for as long as it likes.
class ReadOnlyListScreen : public ::testing::Test
{
protected:
    ReadOnlyListScreen()
    {
        // With the command still mapped, a paging tap would start a real fetch, and its answer
        // could change the page while the test is checking it.
        fixture.unmap<GetAtHomeDataCommand, RequestDataEvent>(RequestDataEvent::GET_AT_HOME_DATA);
    }
    AtHomeModel &model() { return fixture.screens.injector().get<AtHomeModel>(); }
    // The newest request is at back(), and the size counts every request since the fixture was
    // built, so tests compare against running totals.
    std::vector<const RequestDataEvent *> requests() const
    {
        return fixture.sentOf<RequestDataEvent>(RequestDataEvent::GET_AT_HOME_DATA);
    }
    // Paging taps are tracked as EVENT. The page view sent when a screen opens has the type PAGE
    // and is not counted here.
    std::vector<const TrackEvent *> paging() const { return fixture.sentOf<TrackEvent>(TrackEvent::EVENT); }

    ListScreenFixture fixture;
};

} // namespace

TEST_F(ReadOnlyListScreen, PagingLineAndButtonsFollowEachPage)
{
    // The arguments are the rows of this page, the total, the start index and the page size: 25 of
    // 60 titles from index 0, in pages of 25.
    model().setModel(ListScreenFixture::titlesAtHome(25), 60, 0, 25);
    AtHomeView *screen = fixture.screens.push<AtHomeView>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(requests().empty()) << "a fresh page is shown without a request";
    ASSERT_EQ(fixture.sentOf<TrackEvent>(TrackEvent::PAGE).size(), 1u);
    EXPECT_EQ(fixture.sentOf<TrackEvent>(TrackEvent::PAGE).front()->category(), u"At Home"_s);
    EXPECT_EQ(screen->pagingText->text(), u"Showing 1 to 25 of 60"_s) << "written at registration";
    EXPECT_EQ(ListScreenFixture::namesIn(screen->list).size(), 25);

    // The line counts from 1 while the index counts from 0. Index 35 with 25 rows reads 36 to 60,
    // and since 35 + 25 reaches the total of 60, next is off. Previous is on for an index above 0.
    // Refresh stays on even for an empty list, so the user can always ask again.
    const struct
    {
        int rows, total, index;
        QString line;
        ButtonStates buttons;
    } cases[] = {
        {25, 60, 0, u"Showing 1 to 25 of 60"_s, {false, true, true}},
        {25, 60, 25, u"Showing 26 to 50 of 60"_s, {true, true, true}},
        {25, 60, 35, u"Showing 36 to 60 of 60"_s, {true, false, true}},
        {10, 10, 0, u"Showing 1 to 10 of 10"_s, {false, false, true}},
        {0, 0, 0, u"No Titles To Show"_s, {false, false, true}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // The screen is already up, so this tests the update path. The new line, buttons and rows
        // are read straight after the call, so the notice has to be handled before setModel()
        // returns.
        model().setModel(ListScreenFixture::titlesAtHome(c.rows), c.total, c.index, 25);
        EXPECT_EQ(screen->pagingText->text(), c.line);
        EXPECT_EQ(buttonsOf(*screen), c.buttons);
        EXPECT_EQ(ListScreenFixture::namesIn(screen->list).size(), c.rows);
        EXPECT_TRUE(screen->homeButton->isEnabled());
    }
}

TEST_F(ReadOnlyListScreen, PagingTapsAskTheModelAndTrackTheIndexItHoldsAfterwards)
{
    model().setModel(ListScreenFixture::titlesAtHome(25), 60, 0, 25);
    AtHomeView *screen = fixture.screens.push<AtHomeView>();

    QTest::mouseClick(screen->nextButton, Qt::LeftButton);
    ASSERT_EQ(requests().size(), 1u);
    // Index 0 plus the page size of 25 gives the start of the next page.
    EXPECT_EQ(requests().back()->startIndex(), 25);
    ASSERT_EQ(paging().size(), 1u);
    const TrackEvent &next = *paging().back();
    EXPECT_EQ(next.category(), u"At Home"_s);
    EXPECT_EQ(next.action(), u"GetNext"_s);
    EXPECT_EQ(next.label(), u"Next"_s);
    EXPECT_EQ(next.value(), 0) << "this model still holds the page shown until the answer";
    EXPECT_TRUE(screen->loadingbar->isVisible());
    EXPECT_EQ(buttonsOf(*screen), (ButtonStates{false, false, false})) << "the loading notice disabled them";

    // A tap that reaches the mediator while the model loads does nothing.
    screen->nextButton->setEnabled(true);
    // A disabled button swallows the click, so it was enabled by hand first. That way the tap gets
    // as far as the mediator, and it is the loading check that stops it, for the request and for
    // the tracking alike.
    QTest::mouseClick(screen->nextButton, Qt::LeftButton);
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_EQ(paging().size(), 1u);

    // Plays the answer to the first tap. It ends the loading state, and without it the next tap
    // would be ignored like the one above. From index 25, previous then asks for 25 - 25 = 0.
    model().setModel(ListScreenFixture::titlesAtHome(25), 60, 25, 25);
    EXPECT_FALSE(screen->loadingbar->isVisible());
    QTest::mouseClick(screen->previousButton, Qt::LeftButton);
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests().back()->startIndex(), 0);
    EXPECT_EQ(paging().back()->action(), u"GetPrevious"_s);
    EXPECT_EQ(paging().back()->label(), u"Previous"_s);
    EXPECT_EQ(paging().back()->value(), 25);

    // An index that is not a multiple of the page size shows that refresh asks for exactly the
    // page held, 35, and does not round it down to 25.
    model().setModel(ListScreenFixture::titlesAtHome(25), 60, 35, 25);
    QTest::mouseClick(screen->refreshButton, Qt::LeftButton);
    ASSERT_EQ(requests().size(), 3u);
    EXPECT_EQ(requests().back()->startIndex(), 35);
    EXPECT_EQ(paging().back()->action(), u"GetCurrent"_s);
    EXPECT_EQ(paging().back()->label(), u"Refresh"_s);
    EXPECT_EQ(paging().back()->value(), 35);
}

TEST_F(ReadOnlyListScreen, ARefusedNextStillZeroesTheHeldPositionsAndIsTracked)
{
    // The pair the state model holds for this screen, as a back to it would leave it.
    fixture.screens.injector().get<ApplicationStateModel>().moveToView(u"Elsewhere"_s, {}, nullptr, 0, 300);
    model().setModel(ListScreenFixture::titlesAtHome(25), 60, 0, 25);
    AtHomeView *screen = fixture.screens.push<AtHomeView>();
    // The scroll position is applied after registration, so it can only be read once pending
    // layout and events have run.
    ListScreenFixture::settle();
    QScrollBar *scroll = screen->list->verticalScrollBar();
    ASSERT_EQ(scroll->value(), 300) << "the held position is applied after registration";

    // Each page that arrives is scrolled to the held position again...
    scroll->setValue(0);
    // The same page again, with the bar moved to 0 beforehand, so that a value of 300 can only
    // come from the held position being applied once more.
    model().setModel(ListScreenFixture::titlesAtHome(25), 60, 0, 25);
    ListScreenFixture::settle();
    EXPECT_EQ(scroll->value(), 300);

    // ...until a paging tap, even one the model refuses: clearModel() leaves no further page and
    // sends no notice, so the button is still enabled.
    model().clearModel();
    // If clearModel() did send a notice, the button would be off, the click below would be
    // swallowed and the refusal would never be reached.
    ASSERT_TRUE(screen->nextButton->isEnabled());
    QTest::mouseClick(screen->nextButton, Qt::LeftButton);
    EXPECT_TRUE(requests().empty()) << "no request goes out";
    ASSERT_EQ(paging().size(), 1u);
    EXPECT_EQ(paging().back()->action(), u"GetNext"_s);
    EXPECT_EQ(paging().back()->value(), 0);

    // The same steps as before the tap, which then ended at 300. Staying at 0 shows that the
    // refused tap cleared the held position.
    scroll->setValue(0);
    model().setModel(ListScreenFixture::titlesAtHome(25), 60, 0, 25);
    ListScreenFixture::settle();
    EXPECT_EQ(scroll->value(), 0);
}

TEST_F(ReadOnlyListScreen, LoadingNoticesWriteThePagingLineSoRefreshWorksAfterAFailedFirstFetch)
{
    AtHomeView *screen = fixture.screens.push<AtHomeView>();
    // No setModel() comes before the push here, so the screen itself has to start the fetch.
    ASSERT_EQ(requests().size(), 1u) << "an empty model asks for its first page";
    EXPECT_EQ(requests().back()->startIndex(), 0);
    EXPECT_TRUE(screen->loadingbar->isVisible());
    EXPECT_EQ(screen->pagingText->text(), u"No Titles To Show"_s);
    // Refresh is off too while loading, although an empty list that is not loading leaves it on.
    EXPECT_EQ(buttonsOf(*screen), (ButtonStates{false, false, false}));

    // The list's fault command, after its service reported the failure.
    fixture.screens.bus().dispatchEvent(
            SystemErrorEvent(SystemErrorEvent::AT_HOME_ERROR, ServiceFault(u"500"_s, u"Server"_s, u"Down"_s),
                             u"The list could not be read."_s));
    // The order follows a real failure: the error is dispatched first, then the model ends its
    // loading state. The error box has to survive that second notice, which also turns refresh
    // back on.
    model().getModelFailed();
    EXPECT_FALSE(screen->loadingbar->isVisible());
    EXPECT_EQ(buttonsOf(*screen), (ButtonStates{false, false, true}));
    EXPECT_TRUE(screen->errorContainer->isVisible());
    EXPECT_EQ(screen->errorContainer->message(), u"The list could not be read."_s);

    QTest::mouseClick(screen->refreshButton, Qt::LeftButton);
    // The retry starts at index 0 again. A paging line that had never been written, or a model
    // still marked as loading, would leave the user with no way to try again.
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests().back()->startIndex(), 0);
}

// The theme's stand-in for box art stays where a picture failed, in a row and in a tile.
TEST_F(ReadOnlyListScreen, AFailedPictureLeavesTheThemesPlaceholderDrawn)
{
    TinyHttpServer server;
    // A random path cannot match an address the shared image cache has already seen in another
    // test.
    const QByteArray path = "/" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "/broken.jpg";
    // The status is 200, so the transfer succeeds and the picture fails because its bytes cannot
    // be decoded.
    server.on(path, {200, "not a picture"});
    QVariantList rows = ListScreenFixture::titlesAtHome(3);
    // The variants hold shared pointers, so writing through the copy changes the titles in rows as
    // well. Both art sizes get the broken address because the portrait row and the landscape tile
    // are both checked.
    for (const QVariant &row : rows) {
        const auto title = row.value<std::shared_ptr<CatalogItemVO>>();
        title->boxArtSmall() = title->boxArtLarge() = server.url(path).toString();
    }
    model().setModel(rows, 3, 0, 25);
    // The spy is connected before the screen is pushed, so a failure reported early is still
    // counted.
    QSignalSpy failed(&ImageCache::instance(), &ImageCache::failed);
    AtHomeView *screen = fixture.screens.push<AtHomeView>();
    fixture.screens.window.show();
    // One failure is enough to go on, because all three titles share the same address.
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() >= 1; }, WaitMs));
    ListScreenFixture::settle();

    // The placeholder's flat face, well inside its frame.
    const QColor face(0x2c, 0x2c, 0x32);
    // Adds up the differences of the three channels, leaving room for small rendering differences.
    // Against the face of 44, 44, 50, a pixel of 47, 47, 53 differs by 9 and passes, while 48, 48,
    // 54 differs by 12 and does not.
    const auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
    };
    const QRect row = screen->list->visualRect(screen->list->model()->index(0, 0));
    // The point is taken relative to the row, 18 pixels in from its left edge and 30 above its
    // middle, so it lands on the flat part of the picture. A change to the row's layout has to be
    // followed here.
    const QPoint inRowIcon(row.left() + 8 + 10, row.top() + row.height() / 2 - 30);
    const QColor rowPixel = screen->list->viewport()->grab().toImage().pixelColor(inRowIcon);
    EXPECT_TRUE(near(rowPixel, face)) << rowPixel.name().toStdString();

    // A window wider than it is high switches the screen to its landscape state, where the titles
    // are drawn as tiles in horizontalList.
    fixture.screens.window.resize(800, 480);
    ASSERT_EQ(screen->currentState(), u"landscape"_s);
    ListScreenFixture::settle(); // the same address, failed a moment ago
    const QRect tile = screen->horizontalList->visualRect(screen->horizontalList->model()->index(0, 0));
    const QMargins pad = ComplexIconRenderer::defaultStyle().padding;
    // Measured upwards from the tile's bottom padding, using the renderer's own style, so a change
    // of padding moves the sample point along with the picture.
    const QPoint inTileIcon(tile.left() + pad.left() + 15, tile.bottom() - pad.bottom() - 130);
    const QColor tilePixel = screen->horizontalList->viewport()->grab().toImage().pixelColor(inTileIcon);
    EXPECT_TRUE(near(tilePixel, face)) << tilePixel.name().toStdString();
}

TEST_F(ReadOnlyListScreen, SignInErrorsShowInTheBoxAndClosingItHidesIt)
{
    model().setModel(ListScreenFixture::titlesAtHome(3), 3, 0, 25);
    AtHomeView *screen = fixture.screens.push<AtHomeView>();
    EXPECT_FALSE(screen->errorContainer->isVisible());
    // A sign-in error belongs to no particular list, yet this screen has to show it in the same
    // box as its own list error.
    fixture.screens.bus().dispatchEvent(SystemErrorEvent(
            SystemErrorEvent::AUTH_ERROR, ServiceFault(u"401"_s, u"Auth"_s, u"Expired"_s), u"Sign in again."_s));
    EXPECT_TRUE(screen->errorContainer->isVisible());
    EXPECT_EQ(screen->errorContainer->message(), u"Sign in again."_s);

    QTest::mouseClick(screen->errorContainer->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(screen->errorContainer->isVisible());
    EXPECT_EQ(screen->pagingText->text(), u"Showing 1 to 3 of 3"_s) << "the page stays";
}

TEST_F(ReadOnlyListScreen, HomeGoesToTheMainMenuFromTheButton)
{
    model().setModel(ListScreenFixture::titlesAtHome(3), 3, 0, 25);
    AtHomeView *screen = fixture.screens.push<AtHomeView>();
    QTest::mouseClick(screen->homeButton, Qt::LeftButton);
    const auto moves = fixture.sentOf<MoveToViewEvent>(MoveToViewEvent::MOVE_TO_VIEW);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves.back()->view(), u"Main Menu"_s);
    // The main menu needs no data, so the variant is invalid. The button goes along as the related
    // object, whereas opening a title from a row sends none.
    EXPECT_FALSE(moves.back()->data().isValid());
    EXPECT_EQ(moves.back()->relatedObject(), screen->homeButton);
}

// The application mediator's part is played by hand: the state model hears of each push and pop
// before the navigator acts, so the rebuilt screen reads the pair saved when it was left.
TEST_F(ReadOnlyListScreen, ATitleOpenedFromFarDownIsScrolledBackToAfterTheBack)
{
    model().setModel(ListScreenFixture::titlesAtHome(25), 25, 0, 25);
    auto &stateModel = fixture.screens.injector().get<ApplicationStateModel>();
    AtHomeView *screen = fixture.screens.push<AtHomeView>();
    ListScreenFixture::settle();
    QListView *list = screen->list;
    // The scroll bar limits the value to its range, so the position really reached is read back
    // and used for the comparison at the end.
    list->verticalScrollBar()->setValue(900);
    const int scrolled = list->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);

    // Takes the row in the middle of the viewport, which is sure to be visible. A row number above
    // 3 confirms that the list really was scrolled.
    const QModelIndex far = list->indexAt(QPoint(110, list->viewport()->height() / 2));
    ASSERT_TRUE(far.isValid());
    ASSERT_GT(far.row(), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(110, list->visualRect(far).center().y()));
    const auto moves = fixture.sentOf<MoveToViewEvent>(MoveToViewEvent::MOVE_TO_VIEW);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves.back()->view(), u"Catalog Details"_s);
    // Compares shared pointers, so the event must carry the very title the model holds, not an
    // equal copy.
    EXPECT_EQ(moves.back()->data().value<std::shared_ptr<CatalogItemVO>>(),
              model().list()->at(far.row()).value<std::shared_ptr<CatalogItemVO>>());
    EXPECT_EQ(moves.back()->relatedObject(), nullptr);

    stateModel.screenPushed();
    // A plain widget takes the place of the details page, since only leaving and returning matter
    // here.
    fixture.screens.navigator.push([](const QVariant &) { return new QWidget; }, {},
                                   ViewNavigator::Transition::Instant);
    // The new screen starts at 0. The position of the screen that was left is kept aside until
    // screenPopped() brings it back.
    EXPECT_EQ(stateModel.currentVerticalScrollPosition(), 0);
    stateModel.screenPopped();
    fixture.screens.navigator.pop(ViewNavigator::Transition::Instant);
    auto *rebuilt = qobject_cast<AtHomeView *>(fixture.screens.navigator.activeView());
    ASSERT_TRUE(rebuilt);
    ASSERT_NE(rebuilt, screen);
    // The rebuilt list needs its rows laid out before it can scroll that far.
    ListScreenFixture::settle();
    EXPECT_EQ(rebuilt->list->verticalScrollBar()->value(), scrolled);
}

namespace {

// Runs the Disc Queue screen with the add and remove commands unmapped. An edit therefore stays
// open, with the list disabled, until the test plays its end.
class QueueScreen : public ::testing::Test
{
protected:
    // The density is a start argument of the fixture, so it has to be settled at construction. It
    // decides where the position menu opens: beside the handle at 240, in the middle at 160.
    explicit QueueScreen(const QStringList &deviceArguments = {u"--density"_s, u"240"_s})
        : fixture(deviceArguments)
    {
        fixture.unmap<AddToDiscQueueCommand, SetDataEvent>(SetDataEvent::SET_TITLE_TO_DISC_QUEUE);
        fixture.unmap<RemoveFromDiscQueueCommand, SetDataEvent>(SetDataEvent::REMOVE_TITLE_FROM_DISC_QUEUE);
    }

    DiscQueueModel &model() { return fixture.screens.injector().get<DiscQueueModel>(); }
    // A held queue of 40 entries whose answer reported 38 results: the held queue is what moves.
    DiscQueueView *open(int length = 40, int reported = 38)
    {
        // The model is filled before the push, so the screen opens on a held queue. The first
        // number is what is held, the second what the answer reported as the total.
        model().setModel(ListScreenFixture::queue(length), reported, 0, 25);
        screen = fixture.screens.push<DiscQueueView>();
        ListScreenFixture::settle();
        return screen;
    }
    // Takes a position counted from 1, so held(7) reads index 6. It looks at the queue as it is
    // now, so after a move the same position can give another item.
    std::shared_ptr<QueueItemVO> held(int position)
    {
        return fixture.screens.injector().get<DiscQueueModel>().entireList()->at(position - 1);
    }
    // Sends the action straight to the dialog, which works whether or not the menu is open. Tests
    // of the buttons themselves click them instead.
    void menu(const QString &type, int position)
    {
        screen->queuePositionDialog->dispatchEvent(MoveTitleEvent(type, held(position)));
    }
    // Adding and removing share one event class and differ only in type, so each has its own
    // filter.
    std::vector<const SetDataEvent *> moves() const
    {
        return fixture.sentOf<SetDataEvent>(SetDataEvent::SET_TITLE_TO_DISC_QUEUE);
    }
    std::vector<const SetDataEvent *> removals() const
    {
        return fixture.sentOf<SetDataEvent>(SetDataEvent::REMOVE_TITLE_FROM_DISC_QUEUE);
    }
    std::vector<const MoveToViewEvent *> opened() const
    {
        return fixture.sentOf<MoveToViewEvent>(MoveToViewEvent::MOVE_TO_VIEW);
    }
    MoveQueuePositionIconItemRenderer *renderer() const
    {
        return qobject_cast<MoveQueuePositionIconItemRenderer *>(screen->list->itemDelegate());
    }
    // As the handle of a row at the given point of the screen would ask.
    void showMenuAt(QPoint onScreen, int position = 7)
    {
        // The event carries global coordinates, as a real tap would, so the result does not depend
        // on where the window sits on the desktop.
        const QPoint global = screen->mapToGlobal(onScreen);
        Q_EMIT renderer()->showDialog(
                MoveTitleEvent(MoveTitleEvent::SHOW_DIALOG, held(position), global.x(), global.y()));
    }
    // A disabled list is the visible sign that an edit is waiting for its end.
    bool listsEnabled() const { return screen->list->isEnabled(); }

    ListScreenFixture fixture;
    DiscQueueView *screen = nullptr;
};

// The same screen at the lower density. The arguments have to go through the base constructor,
// because the fixture is built there.
class QueueScreenAt160 : public QueueScreen
{
protected:
    QueueScreenAt160() : QueueScreen({u"--density"_s, u"160"_s}) { }
};

} // namespace

TEST_F(QueueScreen, MenuActionsAskForPositionsWithinTheHeldQueue)
{
    open();
    ASSERT_EQ(model().total(), 38);
    // Positions are kept between 1 and the held length. From 7, the bottom is 40 and not the
    // reported 38. Moving up from 1 or down from 40 asks for the same position again, and the
    // request is still sent.
    const struct
    {
        QString action;
        int from;
        int wanted;
    } cases[] = {
        {MoveTitleEvent::MOVE_TO_TOP, 7, 1},   {MoveTitleEvent::MOVE_UP_ONE, 7, 6},
        {MoveTitleEvent::MOVE_DOWN_ONE, 7, 8}, {MoveTitleEvent::MOVE_TO_BOTTOM, 7, 40},
        {MoveTitleEvent::MOVE_UP_ONE, 1, 1},   {MoveTitleEvent::MOVE_DOWN_ONE, 40, 40},
        {MoveTitleEvent::MOVE_TO_TOP, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action.toStdString() + " from " + std::to_string(c.from));
        // None of these edits is answered, so the events pile up. Counting from here shows that
        // each action sends exactly one.
        const size_t before = moves().size();
        menu(c.action, c.from);
        ASSERT_EQ(moves().size(), before + 1);
        EXPECT_EQ(moves().back()->catalogItem(), held(c.from));
        EXPECT_EQ(moves().back()->value().toInt(), c.wanted);
    }
    menu(MoveTitleEvent::REMOVE_FROM_QUEUE, 12);
    ASSERT_EQ(removals().size(), 1u);
    EXPECT_EQ(removals().back()->catalogItem(), held(12));
    // A removal names only the item. An invalid value sets it apart from a move, which always
    // carries the wanted position.
    EXPECT_FALSE(removals().back()->value().isValid());
}

TEST_F(QueueScreen, EditsAreRefusedWhileTheQueueLoadsOrIsNotHeldWhole)
{
    open();
    // The menu is opened first, so that its being hidden below can be put down to the refused
    // edit.
    showMenuAt({400, 300});
    ASSERT_TRUE(screen->queuePositionDialog->isVisible());
    EXPECT_FALSE(screen->errorContainer->isVisible());
    // Puts the model into its loading state without any fetch, as a running edit would.
    model().rearrangingQueue();
    menu(MoveTitleEvent::MOVE_TO_TOP, 7);
    menu(MoveTitleEvent::REMOVE_FROM_QUEUE, 7);
    EXPECT_TRUE(moves().empty());
    EXPECT_TRUE(removals().empty());
    EXPECT_FALSE(screen->queuePositionDialog->isVisible());
    // A refused edit has no answer to wait for, so the list must not be left disabled.
    EXPECT_TRUE(listsEnabled());
    EXPECT_TRUE(screen->errorContainer->isVisible()) << "a refusal says why";
    EXPECT_EQ(screen->errorContainer->message(), u"The queue is still loading. Try again once it shows."_s);
    model().flagDirty();

    // A fetch that brought fewer entries than the server counts.
    model().dropEntireList();
    // Holding 30 of 45 entries does not count as whole, while 40 held with 38 reported does. The
    // old queue was dropped first, since otherwise the page would be cut from it and these rows
    // ignored.
    model().setModel(ListScreenFixture::queue(30), 45, 0, 25);
    ASSERT_FALSE(model().holdsEntireQueue());
    menu(MoveTitleEvent::MOVE_TO_BOTTOM, 3);
    menu(MoveTitleEvent::REMOVE_FROM_QUEUE, 3);
    EXPECT_TRUE(moves().empty());
    EXPECT_TRUE(removals().empty());
    EXPECT_TRUE(listsEnabled());
    EXPECT_EQ(screen->errorContainer->message(),
              u"The queue could not be read whole, so it cannot be changed now. Tap refresh to read it again, then "
              "try again."_s);
}

TEST_F(QueueScreen, ListsComeBackWhenAnEditEndsWhicheverWayItEnds)
{
    open();
    // Kept before the move, because held(7) may name another item once the queue has been
    // rearranged.
    const auto moved = held(7);

    // Success: the queue commands flag the queue dirty, then apply the server's item.
    menu(MoveTitleEvent::MOVE_TO_TOP, 7);
    EXPECT_FALSE(listsEnabled());
    // A copy, as a server's answer would be a separate object. Changing the position on the held
    // item itself would alter the queue before the answer is applied.
    auto answer = std::make_shared<QueueItemVO>(*moved);
    answer->queuePosition() = 1;
    fixture.screens.bus().dispatchEvent(SetDataEvent(SetDataEvent::SET_DISC_QUEUE_DIRTY, answer));
    fixture.screens.bus().dispatchEvent(SetDataEvent(SetDataEvent::ADDED_TITLE_TO_DISC_QUEUE, answer));
    EXPECT_TRUE(listsEnabled());
    // The answer's position 1 puts the title in the first row, and the page is still a full 25
    // rows cut from the 40 held.
    EXPECT_EQ(ListScreenFixture::namesIn(screen->list).front(), moved->titleRegular());
    EXPECT_EQ(ListScreenFixture::namesIn(screen->list).size(), 25);

    // Failure: dirty without an item, then the queue's error.
    const ServiceFault fault(u"412"_s, u"Precondition"_s, u"ETag"_s);
    const QString updating = u"Disc Queue Updating. Please be patient and try again in 30 seconds or less."_s;
    menu(MoveTitleEvent::REMOVE_FROM_QUEUE, 3);
    EXPECT_FALSE(listsEnabled());
    // With no item there is nothing to apply to the queue. The notice only marks it dirty, and the
    // error that follows gives the user the reason.
    fixture.screens.bus().dispatchEvent(SetDataEvent(SetDataEvent::SET_DISC_QUEUE_DIRTY));
    fixture.screens.bus().dispatchEvent(SystemErrorEvent(SystemErrorEvent::DISC_QUEUE_ERROR, fault, updating));
    EXPECT_TRUE(listsEnabled());
    EXPECT_TRUE(screen->errorContainer->isVisible());
    EXPECT_EQ(screen->errorContainer->message(), updating);

    // A failure that brings no page notice at all.
    menu(MoveTitleEvent::MOVE_DOWN_ONE, 3);
    EXPECT_FALSE(listsEnabled());
    // Only the error arrives here. If the list were enabled solely by a page notice, it would stay
    // disabled for good.
    fixture.screens.bus().dispatchEvent(SystemErrorEvent(SystemErrorEvent::DISC_QUEUE_ERROR, fault, updating));
    EXPECT_TRUE(listsEnabled());
}

TEST_F(QueueScreen, ADirtyQueueIsCutAgainOnlyWhileHeld)
{
    open(60, 60);
    // With all 60 entries held, the next page is cut from memory, so no answer has to be played.
    // That is also why the tracked value is already 25, while the At Home screen tracks the old
    // index.
    QTest::mouseClick(screen->nextButton, Qt::LeftButton);
    ASSERT_EQ(model().index(), 25) << "a held queue answers at once";
    const auto tracks = fixture.sentOf<TrackEvent>(TrackEvent::EVENT);
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks.back()->value(), 25) << "the index read after the call";
    EXPECT_EQ(screen->pagingText->text(), u"Showing 26 to 50 of 60"_s);

    model().flagDirty();
    // flagDirty() notifies the screen, which asks for the page again before the call returns. The
    // index stays at 25, so the first row is entry 26.
    EXPECT_FALSE(model().dirty()) << "the screen's new cut ended it";
    EXPECT_EQ(model().index(), 25);
    EXPECT_EQ(ListScreenFixture::namesIn(screen->list).front(), u"Queued 26"_s);
}

TEST_F(QueueScreenAt160, TheMenuOpensInTheMiddleOfTheScreen)
{
    open();
    // One tap near the top and one near the bottom must give the same place, which shows that the
    // tap's position is ignored at this density.
    for (const QPoint tapped : {QPoint(400, 120), QPoint(400, 700)}) {
        showMenuAt(tapped);
        QueuePositionMenu *menu = screen->queuePositionDialog;
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(menu->title(), held(7));
        // One pixel of play is allowed because integer centres round when the width or height is
        // even.
        EXPECT_LE(std::abs(menu->geometry().center().x() - screen->rect().center().x()), 1);
        EXPECT_LE(std::abs(menu->geometry().center().y() - screen->rect().center().y()), 1);
    }
}

TEST_F(QueueScreen, TheMenuOpensLeftOfTheHandleAndStaysOnTheScreen)
{
    open();
    QueuePositionMenu *menu = screen->queuePositionDialog;
    showMenuAt({420, 200});
    ASSERT_TRUE(menu->isVisible());
    // QRect::right() is the last pixel inside, so 1 is added to get the edge. That edge stands 10
    // pixels left of the tap at 420, thus at 410, and the menu's top is level with the tap.
    EXPECT_EQ(menu->geometry().right() + 1, 420 - 10);
    EXPECT_EQ(menu->y(), 200);

    // Only 30 pixels remain below this tap, too few for the menu, so it is moved up until it ends
    // at the screen's edge. Its horizontal place does not change.
    showMenuAt({420, screen->height() - 30});
    EXPECT_EQ(menu->geometry().bottom() + 1, screen->height()) << "its bottom edge on the screen's";
    EXPECT_EQ(menu->geometry().right() + 1, 420 - 10);
}

TEST_F(QueueScreen, TheMenuHidesOnRotationDragAndBack)
{
    // Three entries leave empty space under the rows for the drag, which is also why the menu is
    // opened for position 1: the default of 7 would not exist.
    open(3, 3);
    QueuePositionMenu *menu = screen->queuePositionDialog;

    showMenuAt({420, 200}, 1);
    fixture.screens.window.resize(800, 480);
    ASSERT_EQ(screen->currentState(), u"landscape"_s);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->pos(), QPoint(0, 0));
    fixture.screens.window.resize(480, 800);
    ASSERT_EQ(screen->currentState(), u"portrait"_s);
    // The portrait list has to be laid out again before its viewport is measured below.
    ListScreenFixture::settle();

    showMenuAt({420, 200}, 1);
    QWidget *viewport = screen->list->viewport();
    // Below the rows: a mouse drag over rows would select them as well.
    const QPoint from(100, viewport->height() - 60);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // Forty pixels are meant to count as a drag and not as a tap.
    QTest::mouseMove(viewport, from + QPoint(0, 40));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(0, 40));
    EXPECT_FALSE(menu->isVisible()) << "a drag of the list";

    showMenuAt({420, 200}, 1);
    // Minus 120 is one notch of a wheel turned towards the user. The event goes to the viewport,
    // where a real wheel event over the list would arrive.
    QWheelEvent wheel(QPointF(100, 100), viewport->mapToGlobal(QPointF(100, 100)), {}, {0, -120},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_FALSE(menu->isVisible()) << "a wheel turn";

    showMenuAt({420, 200}, 1);
    HardwareKeys &keys = fixture.screens.hardwareKeys;
    EXPECT_FALSE(keys.deliver(HardwareKeys::Key::Back, HardwareKeys::Phase::Down)) << "the press is the shell's";
    EXPECT_TRUE(menu->isVisible());
    // The release hides the menu and is reported as handled, so the same key does not also leave
    // the screen.
    EXPECT_TRUE(keys.deliver(HardwareKeys::Key::Back, HardwareKeys::Phase::Up));
    EXPECT_FALSE(menu->isVisible());

    showMenuAt({420, 200}, 1);
    QTest::mouseClick(menu->closeOptionsButton, Qt::LeftButton);
    EXPECT_FALSE(menu->isVisible());
    // Covers the whole test: none of the ways to close the menu may open a title or leave the
    // screen.
    EXPECT_TRUE(opened().empty());
}

TEST_F(QueueScreen, TheHandleOpensTheMenuAndTheRowTextOpensTheTitle)
{
    open();
    QListView *list = screen->list;
    QueuePositionMenu *menu = screen->queuePositionDialog;

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, handleOf(*list, 2));
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->title(), held(3));
    EXPECT_TRUE(opened().empty());
    // A tap on the handle must not select the row, since selecting is what belongs to opening a
    // title.
    EXPECT_TRUE(list->selectionModel()->selectedIndexes().isEmpty());

    // An edit from the menu, answered: the next tap on a row's text opens its title.
    QTest::mouseClick(menu->moveToTopButton, Qt::LeftButton);
    ASSERT_EQ(moves().size(), 1u);
    EXPECT_EQ(moves().back()->catalogItem(), held(3));
    EXPECT_FALSE(menu->isVisible());
    // Ends the edit without changing the order, so row 4 below still shows the entry at position
    // 5.
    model().flagDirty();
    ASSERT_TRUE(listsEnabled());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, textOf(*list, 4));
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened().back()->view(), u"Catalog Details"_s);
    EXPECT_EQ(opened().back()->data().value<std::shared_ptr<CatalogItemVO>>(), held(5));
}

namespace {

// Turns a view and model pair into two plain functions with the same signature for every pair, so
// screens of different types fit into one table.
template<class V, class M>
struct Screen
{
    static ListViewBase *push(ListScreenFixture &fixture) { return fixture.screens.push<V>(); }
    static IListModel &model(ListScreenFixture &fixture) { return fixture.screens.injector().get<M>(); }
};

} // namespace

// Each screen's mediator is wired to its own model's notices, error event and page name.
TEST(ListScreens, EveryListScreenFollowsItsOwnModel)
{
    // The view, model, error type and page name of a row belong together. A new list screen is
    // covered by adding a row here.
    const struct
    {
        QString category;
        QString errorType;
        ListViewBase *(*push)(ListScreenFixture &);
        IListModel &(*model)(ListScreenFixture &);
    } screens[] = {
        {u"Disc Queue"_s, SystemErrorEvent::DISC_QUEUE_ERROR, Screen<DiscQueueView, DiscQueueModel>::push,
         Screen<DiscQueueView, DiscQueueModel>::model},
        {u"Instant Queue"_s, SystemErrorEvent::INSTANT_QUEUE_ERROR, Screen<InstantQueueView, InstantQueueModel>::push,
         Screen<InstantQueueView, InstantQueueModel>::model},
        {u"Unavailable Disc Queue"_s, SystemErrorEvent::UNAVAILABLE_DISC_QUEUE_ERROR,
         Screen<UnavailableDiscQueueView, UnavailableDiscQueueModel>::push,
         Screen<UnavailableDiscQueueView, UnavailableDiscQueueModel>::model},
        {u"Unavailable Instant Queue"_s, SystemErrorEvent::UNAVAILABLE_INSTANT_QUEUE_ERROR,
         Screen<UnavailableInstantQueueView, UnavailableInstantQueueModel>::push,
         Screen<UnavailableInstantQueueView, UnavailableInstantQueueModel>::model},
        {u"At Home"_s, SystemErrorEvent::AT_HOME_ERROR, Screen<AtHomeView, AtHomeModel>::push,
         Screen<AtHomeView, AtHomeModel>::model},
        {u"Shipped"_s, SystemErrorEvent::SHIPPED_ERROR, Screen<ShippedView, ShippedModel>::push,
         Screen<ShippedView, ShippedModel>::model},
        {u"Returned"_s, SystemErrorEvent::RETURNED_ERROR, Screen<ReturnedView, ReturnedModel>::push,
         Screen<ReturnedView, ReturnedModel>::model},
        {u"Watched"_s, SystemErrorEvent::WATCHED_ERROR, Screen<WatchedView, WatchedModel>::push,
         Screen<WatchedView, WatchedModel>::model},
        {u"Recommendations"_s, SystemErrorEvent::RECOMMENDATIONS_ERROR,
         Screen<RecommendationsView, RecommendationsModel>::push, Screen<RecommendationsView, RecommendationsModel>::model},
    };
    // One fixture serves all the screens, so recorded events pile up from row to row, and back()
    // is what picks out the current screen's page view.
    ListScreenFixture fixture;
    for (const auto &s : screens) {
        SCOPED_TRACE(s.category.toStdString());
        IListModel &model = s.model(fixture);
        // Filled before the push, so that the screen opens on a page. Queue items are used as rows
        // for every model, also for those that are not queues.
        model.setModel(ListScreenFixture::queue(3), 3, 0, 25);
        ListViewBase *screen = s.push(fixture);
        ASSERT_TRUE(screen);
        EXPECT_EQ(fixture.sentOf<TrackEvent>(TrackEvent::PAGE).back()->category(), s.category);
        EXPECT_EQ(screen->pagingText->text(), u"Showing 1 to 3 of 3"_s);
        EXPECT_EQ(ListScreenFixture::namesIn(screen->list).size(), 3);

        // A queue held whole is cut from memory whatever the answer holds.
        if (auto *queue = dynamic_cast<QueueModelBase *>(&model))
            queue->dropEntireList();
        // A changed row count shows that the screen follows this model's notices after it has
        // opened. For a queue model this works only because its held entries were dropped just
        // before. For the others the cast gives null and nothing is dropped.
        model.setModel(ListScreenFixture::queue(5), 5, 0, 25);
        EXPECT_EQ(screen->pagingText->text(), u"Showing 1 to 5 of 5"_s);
        EXPECT_EQ(ListScreenFixture::namesIn(screen->list).size(), 5);

        // The page name doubles as the message, so the box can show the expected text only if this
        // screen's own error reached it.
        fixture.screens.bus().dispatchEvent(
                SystemErrorEvent(s.errorType, ServiceFault(u"500"_s, u"Server"_s, u"Down"_s), s.category));
        EXPECT_TRUE(screen->errorContainer->isVisible());
        EXPECT_EQ(screen->errorContainer->message(), s.category);
    }
}
