/*
 * Checks the list screens in a phone-sized window against what the server holds. One test opens
 * each section from the main menu and turns the window both ways, one compares the first row and
 * its drawn picture with a listing fetched separately, and one pages and edits the disc queue.
 * openFromMenu() is the common way in: it needs the main menu on top and returns a screen only
 * when its page is written. In the editing test the rows on screen, the model's queue and the
 * server's queue are compared after the edits, with settled() in between.
 */
#include "integration/app/EndToEnd.h"

#include "support/QueueScreenChecks.h"
#include "support/Wait.h"

#include "models/DiscQueueModel.h"
#include "platform/ImageCache.h"
#include "views/DiscQueueView.h"
#include "views/MainMenuView.h"
#include "views/bases/ListViewBase.h"
#include "views/components/LoadingBar.h"
#include "views/components/ErrorAlert.h"
#include "views/components/ListItemModel.h"
#include "views/components/QueuePositionMenu.h"
#include "views/renderers/ComplexIconRenderer.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/services/QueueService.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/vo/QueueItemVO.h"

#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using namespace QueueScreenChecks;

class ListScreensEndToEnd : public EndToEnd
{
protected:
    // Takes a pointer to member, so the button is looked up on the menu that is live at the time
    // of the call. Null means that the menu, the list screen or its page did not come in time.
    ListViewBase *openFromMenu(QToolButton *MainMenuView::*button)
    {
        MainMenuView *menu = waitForScreen<MainMenuView>();
        if (!menu)
            return nullptr;
        QTest::mouseClick(menu->*button, Qt::LeftButton);
        ListViewBase *screen = waitForScreen<ListViewBase>();
        // The page is in when the mediator has written the paging line from the model.
        const bool paged = screen && QTest::qWaitFor([screen] {
            // A hidden loading bar alone could also mean that loading has not begun, so the text
            // is required as well. An empty list counts as a finished page, and callers that need
            // rows check for them.
            const QString line = screen->pagingText->text();
            return !screen->loadingbar->isVisible()
                && (line.startsWith(u"Showing"_s) || line == u"No Titles To Show"_s);
        }, WaitMs);
        return paged ? screen : nullptr;
    }

    // The -1 for a missing list fails any check for a positive number of rows.
    static int rowsOf(QListView *list) { return list ? list->model()->rowCount() : -1; }

    DiscQueueModel &discQueue() { return app->context().injector().get<DiscQueueModel>(); }

    // A queue that is not held reads as empty, so a comparison fails instead of dereferencing an
    // empty optional.
    QStringList held() { return idsOf(discQueue().entireList().value_or(Entries())); }
    QStringList heldPage()
    {
        // mid() stops at the end of the list: with 29 titles, index 5 and a page size of 25 it
        // gives 24 ids.
        return idsOf(discQueue().entireList().value_or(Entries()).mid(discQueue().index(), discQueue().pageSize()));
    }
    bool settled(ListViewBase *screen)
    {
        // An idle model is not enough, because the next step clicks in the list and a disabled
        // widget ignores clicks.
        return QTest::qWaitFor([&] { return !discQueue().loading() && screen->list->isEnabled(); }, WaitMs);
    }
};

} // namespace

TEST_F(ListScreensEndToEnd, EveryListScreenFromThePhoneMenuInBothOrientations)
{
    start(u"480x800"_s);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"lists"_s);

    // Each round opens a fresh menu, so the table holds pointers to members and not to buttons,
    // which would be gone with the previous menu.
    const struct
    {
        QToolButton *MainMenuView::*button;
        QString title;
        const char *shot;
    } sections[] = {
            {&MainMenuView::discQueueButton, u"Disc Queue"_s, "disc-queue"},
            {&MainMenuView::instantQueueButton, u"Instant Queue"_s, "instant-queue"},
            {&MainMenuView::unavailableDiscQueueButton, u"Saved Discs"_s, "saved-discs"},
            {&MainMenuView::unavailableInstantQueueButton, u"Saved Instant"_s, "saved-instant"},
            {&MainMenuView::atHomeButton, u"Titles At Home"_s, "at-home"},
            {&MainMenuView::shippedButton, u"Titles Shipped"_s, "shipped"},
            {&MainMenuView::returnedButton, u"Titles Returned"_s, "returned"},
            {&MainMenuView::watchedButton, u"Titles Watched"_s, "watched"},
            {&MainMenuView::recommendationButton, u"Recommendations"_s, "recommendations"},
    };
    for (const auto &section : sections) {
        SCOPED_TRACE(section.shot);
        ListViewBase *screen = openFromMenu(section.button);
        ASSERT_TRUE(screen) << "the screen shows its page";
        EXPECT_EQ(screen->title(), section.title);
        EXPECT_EQ(screen->currentState(), u"portrait"_s);
        EXPECT_GT(rowsOf(screen->list), 0) << "every list of the demo account has titles";
        screenshot(u"list-%1-portrait"_s.arg(QLatin1StringView(section.shot)));

        // Resizing the window stands for turning the phone; the layout follows a moment later, so
        // the state is polled.
        app->resize(800, 480);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->currentState() == u"landscape"_s; }, WaitMs));
        EXPECT_EQ(rowsOf(screen->horizontalList), rowsOf(screen->list)) << "the tiles show the same page";
        screenshot(u"list-%1-landscape"_s.arg(QLatin1StringView(section.shot)));
        // Turned back before leaving, since the next round expects its screen to open in portrait.
        app->resize(480, 800);

        QTest::keyClick(screen, Qt::Key_Escape);
        ASSERT_TRUE(waitForScreen<MainMenuView>()) << "back returns to the menu";
    }
    EXPECT_EQ(exits, 0);
}

// What a list screen draws is what the server lists: the first row carries the first title of the
// server's own listing, and a tile whose picture has arrived shows that picture, not the stand-in.
TEST_F(ListScreensEndToEnd, TheFirstRowIsTheServersFirstTitleAndItsTileShowsItsPicture)
{
    start(u"480x800"_s);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"compare"_s);

    // A service of the test's own, so the expected title comes straight from the server and not
    // through the model under test.
    QueueService listing;
    QList<std::shared_ptr<QueueItemVO>> entries;
    bool answered = false;
    // Only the address matters: it is the key under which the listeners are added and later
    // removed.
    const char owner = 0;
    listing.addEventListener(NetflixResultEvent::DISC_QUEUE_RESULT, &owner, [&](const Event &event) {
        entries = static_cast<const NetflixResultEvent &>(event).result().value<QList<std::shared_ptr<QueueItemVO>>>();
        answered = true;
    });
    // A fault ends the wait as well, and the test then fails at once on the empty list instead of
    // running into the timeout.
    listing.addEventListener(NetflixFaultEvent::FAULT, &owner, [&](const Event &) { answered = true; });
    listing.getUserAvailableDiscQueue(0, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, WaitMs));
    // The listeners capture local variables by reference, so they are taken off once the answer is
    // in.
    listing.removeAllEventListeners(&owner);
    ASSERT_FALSE(entries.isEmpty()) << "the server lists a first title";

    ListViewBase *screen = openFromMenu(&MainMenuView::discQueueButton);
    ASSERT_TRUE(screen);
    const QModelIndex first = screen->list->model()->index(0, 0);
    EXPECT_EQ(first.data(Qt::DisplayRole).toString(), entries.first()->titleRegular()) << "the row's headline";
    const auto row = first.data(ListItemModel::RowRole).value<std::shared_ptr<CatalogItemVO>>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->netflixId(), entries.first()->netflixId());

    app->resize(800, 480);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->currentState() == u"landscape"_s; }, WaitMs));
    // The address is parsed as already encoded, so its percent escapes are not escaped a second
    // time.
    const QUrl art = QUrl::fromEncoded(row->boxArtLarge().toUtf8(), QUrl::StrictMode);
    ASSERT_TRUE(art.isValid() && !art.isEmpty());
    // The picture arrives on its own schedule; comparing earlier would sample a tile drawn without
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ImageCache::instance().cached(art, {}).isNull(); }, WaitMs));
    QTest::qWait(100); // the tile is drawn again with its picture
    const QImage picture = ImageCache::instance().cached(art, QSize(110, 150)).toImage();
    const QRect tile = screen->horizontalList->visualRect(screen->horizontalList->model()->index(0, 0));
    const QMargins pad = ComplexIconRenderer::defaultStyle().padding;
    // A point a little inside the picture, away from its edges.
    const QPoint inBox(6, 6);
    // The picture stands on the bottom padding of the tile and is 150 high. QRect::bottom() is the
    // last row inside the rectangle, hence the + 1: with a bottom of 399 and a padding of 10 the
    // picture covers rows 240 to 389, and the sample is taken at row 246.
    const QPoint inTile(tile.left() + pad.left() + inBox.x(), tile.bottom() - pad.bottom() - 150 + 1 + inBox.y());
    const QImage drawn = screen->horizontalList->viewport()->grab().toImage();
    // grab() returns device pixels while visualRect() is in logical ones, so the point is scaled
    // by the ratio.
    const QColor shown = drawn.pixelColor(inTile * drawn.devicePixelRatio());
    const QColor wanted = picture.pixelColor(inBox);
    // The three channel differences are added up, which leaves room for scaling and rounding: 7
    // off in each channel gives 21 and passes, 8 gives 24 and fails.
    EXPECT_LT(std::abs(shown.red() - wanted.red()) + std::abs(shown.green() - wanted.green())
                      + std::abs(shown.blue() - wanted.blue()), 24)
            << shown.name().toStdString() << " drawn, the picture has " << wanted.name().toStdString();
    EXPECT_NE(shown.name(), u"#2c2c32"_s) << "the placeholder's face";
    screenshot(u"compare-disc-queue-landscape"_s);
    app->resize(480, 800);
}

TEST_F(ListScreensEndToEnd, DiscQueuePagedMovedAndEditedInStepWithTheServer)
{
    start(u"480x800"_s);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"queue"_s);
    ListViewBase *screen = openFromMenu(&MainMenuView::discQueueButton);
    ASSERT_TRUE(screen);
    // held() is compared with the server's full queue, which makes sense only when the model has
    // all of it.
    ASSERT_TRUE(discQueue().holdsEntireQueue()) << "the sign-in preloaded the whole queue";
    const int length = int(discQueue().entireList()->size());
    // More than one page is needed for the Next button to have somewhere to go.
    ASSERT_GT(length, 25);
    EXPECT_EQ(screen->pagingText->text(), u"Showing 1 to 25 of %1"_s.arg(length));
    EXPECT_EQ(shown(*screen), heldPage());
    EXPECT_EQ(held(), servedDiscQueue());

    QTest::mouseClick(screen->nextButton, Qt::LeftButton);
    // The second page is expected to be a full one that ends at the last title, not a short rest:
    // with 30 titles it starts at index 5 and reads "Showing 6 to 30 of 30". Both %2 marks are
    // filled by the second arg().
    const int last = length - 25;
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen->pagingText->text(), u"Showing %1 to %2 of %2"_s.arg(last + 1).arg(length));
    EXPECT_EQ(shown(*screen), heldPage());

    // The queue menu over the list.
    const QRect handle = screen->list->visualRect(screen->list->model()->index(24, 0));
    // The click goes 40 pixels in from the right edge of the page's last row, where the row's
    // handle is.
    QTest::mouseClick(screen->list->viewport(), Qt::LeftButton, {}, QPoint(handle.right() - 40, handle.center().y()));
    ASSERT_TRUE(screen->queuePositionDialog->isVisible());
    screenshot(u"queue-position-menu"_s);
    QTest::mouseClick(screen->queuePositionDialog->closeOptionsButton, Qt::LeftButton);
    ASSERT_FALSE(screen->queuePositionDialog->isVisible());

    // Remembered before the edit, which changes what last() returns. Row 24 of this page is that
    // title: with 30 titles, index 5 + 24 = 29.
    const QString bottom = discQueue().entireList()->last()->netflixId();
    edit(*screen, 24, &QueuePositionMenu::moveToTopButton);
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(discQueue().entireList()->first()->netflixId(), bottom) << "the last title went to the top";
    EXPECT_EQ(shown(*screen), heldPage());
    EXPECT_EQ(held(), servedDiscQueue());
    screenshot(u"queue-after-move"_s);

    // Row 0 is the first row of the page on show, not the title just moved to the top of the
    // queue.
    edit(*screen, 0, &QueuePositionMenu::removeFromQueueButton);
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(int(discQueue().entireList()->size()), length - 1);
    EXPECT_EQ(shown(*screen), heldPage());
    EXPECT_EQ(held(), servedDiscQueue());
    // The page keeps its start and gets one row shorter: 30 titles become "Showing 6 to 29 of 29".
    EXPECT_EQ(screen->pagingText->text(), u"Showing %1 to %2 of %2"_s.arg(last + 1).arg(length - 1));

    // An edit the service does not answer: the alert says so, and the lists come back.
    ASSERT_TRUE(standIn->injectFault(u"/api/users/%1/queues/disc"_s.arg(ServiceStorage::getInstance().userId()),
                                     QJsonObject{{u"drop"_s, true}}));
    // The fault is set before the edit so that the edit's request runs into it. The alert is
    // waited for first, because settled() looks only at the model and the list and says nothing of
    // a failure.
    edit(*screen, 1, &QueuePositionMenu::moveToTopButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->errorContainer->isVisible(); }, WaitMs));
    ASSERT_TRUE(settled(screen));
    // The move must not remain in the model, since the server did not take it.
    EXPECT_EQ(held(), servedDiscQueue());
    screenshot(u"queue-edit-failed"_s);
}
