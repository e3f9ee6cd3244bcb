/*
 * Runs list screens in a real window and checks which of two lists is shown, what rows they keep
 * and what a click on a row does. A fixture makes the window, navigator and environment; pushing a
 * screen shows it, and resizing the window drives it between the portrait, landscape and
 * landscapeTablet states. A list is made when a state first shows it, so its pointer is null until
 * then and the tests check it before use. The click tests add a renderer with a drag handle and
 * send mouse events to the list's viewport.
 */
#include "support/ScreenFixture.h"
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
#include "views/components/ListItemModel.h"
#include "views/components/QueuePositionMenu.h"
#include "views/renderers/MoveQueuePositionIconItemRenderer.h"
#include "views/skins/QueuePositionIcon.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Positions count from 1 while the years start at 2000, so row 0 is "Title 1" at position 1. The
// entries are stored as CatalogItemVO pointers, so a reader that wants the queue fields has to
// cast back down.
QVariantList queueRows(int count)
{
    QVariantList rows;
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_shared<QueueItemVO>();
        entry->titleRegular() = u"Title %1"_s.arg(i + 1);
        entry->queuePosition() = i + 1;
        entry->releaseYear() = 2000 + i;
        rows.append(QVariant::fromValue(std::shared_ptr<CatalogItemVO>(entry)));
    }
    return rows;
}

struct StateCase
{
    QStringList arguments;
    QString state;
    bool homeShown;
};

TEST(ListScreen, StateFollowsWindowAndReportedResolution)
{
    // The pair 1000x600 and 1001x600 marks the edge: a width of 1000 is still landscape, and one
    // pixel more gives the tablet state. A tablet held upright, 800x1280, is plain portrait and
    // keeps its home button.
    const std::vector<StateCase> cases = {
        {{u"--size"_s, u"480x800"_s}, u"portrait"_s, true},
        {{u"--device"_s, u"tablet"_s, u"--size"_s, u"800x1280"_s}, u"portrait"_s, true},
        {{u"--size"_s, u"800x480"_s}, u"landscape"_s, true},
        {{u"--size"_s, u"1000x600"_s}, u"landscape"_s, true},
        {{u"--size"_s, u"1001x600"_s}, u"landscapeTablet"_s, false},
        {{u"--device"_s, u"tablet"_s, u"--size"_s, u"1280x800"_s}, u"landscapeTablet"_s, false},
    };
    // A new fixture for each case means that a list made by an earlier size cannot be mistaken for
    // one made too soon here.
    for (const StateCase &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        ScreenFixture fixture(c.arguments);
        auto *screen = fixture.push<ListViewBase>();
        ASSERT_NE(screen, nullptr);
        // Lets pending events run first, so the state and visibility read below are the settled
        // ones.
        QCoreApplication::processEvents();
        EXPECT_EQ(screen->getCurrentViewState(), c.state);
        EXPECT_EQ(screen->currentState(), c.state);
        EXPECT_EQ(screen->homeButton->isVisible(), c.homeShown);
        // Hidden, the home button holds no room in the action bar.
        if (!c.homeShown) {
            EXPECT_EQ(screen->navigationContent()->sizeHint().width(), 0);
        }

        // Both landscape states use horizontalList; they differ in wrapping, which is on for
        // landscapeTablet alone.
        const bool portrait = c.state == u"portrait"_s;
        QListView *shown = portrait ? screen->list : screen->horizontalList;
        QListView *other = portrait ? screen->horizontalList : screen->list;
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(other, nullptr) << "made before any state showed it";
        if (!portrait) {
            EXPECT_EQ(shown->flow(), QListView::LeftToRight);
            EXPECT_EQ(shown->isWrapping(), c.state == u"landscapeTablet"_s);
        }
    }
}

// The states follow the window as it is now, within the layout of the window's size at start: a
// tablet turned upright and back is a landscape tablet again, and a phone's window made wide on a
// large monitor (its reported resolution) stays a phone.
TEST(ListScreen, TabletStatesOnlyInTheTabletLayoutAndByTheWindowNow)
{
    // The starting size, not the reported one, decides whether the tablet state can be reached.
    // The third window ends 1280 wide, past the 1000 limit, and stays landscape because it started
    // at 480x800; the first ends at the same size and becomes landscapeTablet because it started
    // at 800x1280.
    const struct
    {
        const char *what;
        QString size;   // --size: the reported resolution
        QSize started;  // the window when the first screen shows
        QSize turned;
        QString state;
    } cases[] = {
        {"a tablet started upright, turned", u"800x1280"_s, {800, 1280}, {1280, 800}, u"landscapeTablet"_s},
        {"a phone's window on a wide monitor", u"1920x1080"_s, {480, 800}, {800, 480}, u"landscape"_s},
        {"a phone's window made tablet-wide", u"480x800"_s, {480, 800}, {1280, 800}, u"landscape"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScreenFixture fixture({u"--size"_s, c.size});
        // The starting size has to be in place before the push, since the layout is settled when
        // the first screen shows.
        fixture.window.resize(c.started);
        fixture.navigator.resize(c.started);
        auto *screen = fixture.push<ListViewBase>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->currentState(), u"portrait"_s);
        fixture.window.resize(c.turned);
        // Read straight after the resize with no turn of the event loop, so the screen has to
        // change state within the resize itself.
        EXPECT_EQ(screen->currentState(), c.state);
        EXPECT_EQ(screen->homeButton->isVisible(), c.state != u"landscapeTablet"_s);
    }
}

TEST(ListScreen, EachListIsMadeOnceAndKeepsItsRowsWhileOut)
{
    ScreenFixture fixture;
    auto *screen = fixture.push<ListViewBase>();
    QListView *portraitList = screen->list;
    ASSERT_NE(portraitList, nullptr);
    screen->setRows(screen->list, queueRows(3));
    // The list is null at this point, and its five rows are not held back for later: the row count
    // is 0 once the list is made below.
    screen->setRows(screen->horizontalList, queueRows(5)); // not there yet: skipped

    fixture.window.resize(800, 480);
    ASSERT_EQ(screen->currentState(), u"landscape"_s);
    QListView *tiles = screen->horizontalList;
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->model()->rowCount(), 0);
    EXPECT_FALSE(portraitList->isVisible());
    // Two rows here against three in the portrait list, so a mix-up between the lists would show
    // in the counts after the next turns.
    screen->setRows(tiles, queueRows(2));

    fixture.window.resize(480, 800);
    ASSERT_EQ(screen->currentState(), u"portrait"_s);
    // Compares the pointers, not just the contents: a list rebuilt with the same rows would fail
    // here.
    EXPECT_EQ(screen->list, portraitList);
    EXPECT_EQ(screen->list->model()->rowCount(), 3);
    fixture.window.resize(800, 480);
    EXPECT_EQ(screen->horizontalList, tiles);
    EXPECT_EQ(tiles->model()->rowCount(), 2);
    EXPECT_TRUE(tiles->isVisible());
}

TEST(ListScreen, TitlesOfTheNineScreens)
{
    ScreenFixture fixture;
    const ViewEnvironment &env = fixture.environment;
    // Filled inside a lambda because the pairs hold unique_ptrs, which cannot be copied out of a
    // braced initialiser list. The vector is declared after the fixture, so the screens are
    // destroyed before the environment they were built with.
    const std::vector<std::pair<std::unique_ptr<ListViewBase>, QString>> screens = [&] {
        std::vector<std::pair<std::unique_ptr<ListViewBase>, QString>> all;
        all.emplace_back(std::make_unique<DiscQueueView>(env, QVariant()), u"Disc Queue"_s);
        all.emplace_back(std::make_unique<InstantQueueView>(env, QVariant()), u"Instant Queue"_s);
        all.emplace_back(std::make_unique<UnavailableDiscQueueView>(env, QVariant()), u"Saved Discs"_s);
        all.emplace_back(std::make_unique<UnavailableInstantQueueView>(env, QVariant()), u"Saved Instant"_s);
        all.emplace_back(std::make_unique<AtHomeView>(env, QVariant()), u"Titles At Home"_s);
        all.emplace_back(std::make_unique<ShippedView>(env, QVariant()), u"Titles Shipped"_s);
        all.emplace_back(std::make_unique<ReturnedView>(env, QVariant()), u"Titles Returned"_s);
        all.emplace_back(std::make_unique<WatchedView>(env, QVariant()), u"Titles Watched"_s);
        all.emplace_back(std::make_unique<RecommendationsView>(env, QVariant()), u"Recommendations"_s);
        return all;
    }();
    for (const auto &[screen, title] : screens)
        EXPECT_EQ(screen->title(), title);
    // The base class has a title of its own, which a screen shows if it sets no other.
    EXPECT_EQ(ListViewBase(env, {}).title(), u"Loading..."_s);
}

TEST(ListScreen, PartsAsBuilt)
{
    ScreenFixture fixture;
    auto *screen = fixture.push<ListViewBase>();
    EXPECT_TRUE(screen->isActionBarVisible());
    EXPECT_FALSE(screen->queuePositionDialog->isVisible());
    EXPECT_EQ(screen->queuePositionDialog->parentWidget(), screen);
    EXPECT_FALSE(screen->errorContainer->isVisible());
    // Plain text keeps Qt from reading markup in the string as formatting.
    EXPECT_EQ(screen->pagingText->textFormat(), Qt::PlainText);
    // The first list exists but has nothing selected; the second has not been made in this upright
    // window, so null is passed. Both have to give an invalid QVariant.
    EXPECT_FALSE(screen->selectedRow(screen->list).isValid());
    EXPECT_FALSE(screen->selectedRow(screen->horizontalList).isValid());
}

// Four queue rows in the portrait list, drawn by the renderer whose handle is under test. The
// fixture member is declared first, so it is there before the screen is pushed and outlives the
// plain pointers into it.
class QueueRowClick : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen = fixture.push<ListViewBase>();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // list without checking it again.
        ASSERT_NE(screen->list, nullptr);
        renderer = new MoveQueuePositionIconItemRenderer(fixture.environment.applicationDPI(), screen->list);
        renderer->setIconField(u"boxArtSmall"_s);
        // handleBox() repeats these two numbers, so a change here has to be made there too.
        renderer->setIconSize(64, 90);
        const int dpi = fixture.environment.applicationDPI();
        renderer->setDecorator([](QPainter &painter, const QRect &rect, int) { QueuePositionIcon::paint(painter, rect); },
                               QueuePositionIcon::size(dpi));
        screen->list->setItemDelegate(renderer);
        rows = queueRows(4);
        screen->setRows(screen->list, rows);
        // Gives the view a chance to lay out its items, since handleBox() depends on their
        // rectangles.
        QCoreApplication::processEvents();
    }

    // The handle's box: the icon's size, at the row's right edge inside its padding, centred.
    QRect handleBox(int row) const
    {
        // QRect::right() is one less than the true edge, hence the + 1. For a row 480 wide from x
        // = 0 with a right padding of, say, 10, the box starts at 479 + 1 - 10 - 64 = 406.
        // Vertically the padding is taken off first and the rest is shared equally above and below
        // the 90 pixels.
        const QRect r = screen->list->visualRect(screen->list->model()->index(row, 0));
        const QMargins pad = IconItemRenderer::Padding;
        return QRect(r.right() + 1 - pad.right() - 64, r.top() + (r.height() - pad.top() - pad.bottom() - 90) / 2 + pad.top(),
                     64, 90);
    }

    ScreenFixture fixture;
    ListViewBase *screen = nullptr;
    MoveQueuePositionIconItemRenderer *renderer = nullptr;
    QVariantList rows;
};

TEST_F(QueueRowClick, TapOnTheHandleAsksForTheMenuAndSelectsNothing)
{
    std::vector<MoveTitleEvent> shown;
    const QObject frame; // ends the connection with this frame
    // frame is declared after shown, so it is destroyed first and the connection ends before the
    // vector that the lambda writes to is gone.
    QObject::connect(renderer, &MoveQueuePositionIconItemRenderer::showDialog, &frame,
                     [&shown](const MoveTitleEvent &event) { shown.push_back(event); });
    QSignalSpy selection(screen->list->selectionModel(), &QItemSelectionModel::selectionChanged);
    const QRect box = handleBox(1);
    QTest::mouseClick(screen->list->viewport(), Qt::LeftButton, {}, box.center());

    ASSERT_EQ(shown.size(), 1u);
    const MoveTitleEvent &event = shown.front();
    EXPECT_EQ(event.type(), MoveTitleEvent::SHOW_DIALOG);
    EXPECT_EQ(event.title(), std::dynamic_pointer_cast<QueueItemVO>(rows.at(1).value<std::shared_ptr<CatalogItemVO>>()));
    // The event carries the top left corner of the drawn handle in screen coordinates, not the
    // point that was clicked. The handle is centred in the 64x90 box, so the same rectangle is
    // rebuilt here from its own size.
    QRect icon(QPoint(0, 0), QueuePositionIcon::size(fixture.environment.applicationDPI()));
    icon.moveCenter(box.center());
    const QPoint global = screen->list->viewport()->mapToGlobal(icon.topLeft());
    EXPECT_EQ(event.x(), global.x());
    EXPECT_EQ(event.y(), global.y());
    EXPECT_EQ(selection.count(), 0);
    EXPECT_FALSE(screen->selectedRow(screen->list).isValid());

    // Anywhere else on the row selects it, and asks for no menu.
    const QRect rowRect = screen->list->visualRect(screen->list->model()->index(2, 0));
    // 120 pixels from the left keeps the click away from the handle, which sits at the right edge.
    QTest::mouseClick(screen->list->viewport(), Qt::LeftButton, {}, QPoint(rowRect.left() + 120, rowRect.center().y()));
    // The count is still the one from the first tap, so this click added no event.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(screen->selectedRow(screen->list), rows.at(2));
}

TEST_F(QueueRowClick, PressOnTheHandleReleasedElsewhereDoesNothing)
{
    int shown = 0;
    const QObject frame; // ends the connection with this frame
    QObject::connect(renderer, &MoveQueuePositionIconItemRenderer::showDialog, &frame, [&shown] { ++shown; });
    QTest::mousePress(screen->list->viewport(), Qt::LeftButton, {}, handleBox(0).center());
    // The release lands on a handle too, but on that of the next row. Press and release have to
    // meet on the same row's handle before the menu is asked for.
    QTest::mouseRelease(screen->list->viewport(), Qt::LeftButton, {}, handleBox(1).center());
    EXPECT_EQ(shown, 0);
}

} // namespace
