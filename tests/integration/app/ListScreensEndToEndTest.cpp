#include "integration/app/EndToEnd.h"

#include "support/QueueScreenChecks.h"

#include "models/DiscQueueModel.h"
#include "views/DiscQueueView.h"
#include "views/MainMenuView.h"
#include "views/bases/ListViewBase.h"
#include "views/components/LoadingBar.h"
#include "views/components/ErrorAlert.h"
#include "views/components/QueuePositionMenu.h"
#include "webapis/services/ServiceStorage.h"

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
    ListViewBase *openFromMenu(QToolButton *MainMenuView::*button)
    {
        MainMenuView *menu = waitForScreen<MainMenuView>();
        if (!menu)
            return nullptr;
        QTest::mouseClick(menu->*button, Qt::LeftButton);
        ListViewBase *screen = waitForScreen<ListViewBase>();
        // The page is in when the mediator has written the paging line from the model.
        const bool paged = screen && QTest::qWaitFor([screen] {
            const QString line = screen->pagingText->text();
            return !screen->loadingbar->isVisible()
                && (line.startsWith(u"Showing"_s) || line == u"No Titles To Show"_s);
        }, 30000);
        return paged ? screen : nullptr;
    }

    static int rowsOf(QListView *list) { return list ? list->model()->rowCount() : -1; }

    DiscQueueModel &discQueue() { return app->context().injector().get<DiscQueueModel>(); }

    QStringList held() { return idsOf(discQueue().entireList().value_or(Entries())); }
    QStringList heldPage()
    {
        return idsOf(discQueue().entireList().value_or(Entries()).mid(discQueue().index(), discQueue().pageSize()));
    }
    bool settled(ListViewBase *screen)
    {
        return QTest::qWaitFor([&] { return !discQueue().loading() && screen->list->isEnabled(); }, 30000);
    }
};

} // namespace

TEST_F(ListScreensEndToEnd, EveryListScreenFromThePhoneMenuInBothOrientations)
{
    start(u"480x800"_s);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"lists"_s);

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

        app->resize(800, 480);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->currentState() == u"landscape"_s; }, 5000));
        EXPECT_EQ(rowsOf(screen->horizontalList), rowsOf(screen->list)) << "the tiles show the same page";
        screenshot(u"list-%1-landscape"_s.arg(QLatin1StringView(section.shot)));
        app->resize(480, 800);

        QTest::keyClick(screen, Qt::Key_Escape);
        ASSERT_TRUE(waitForScreen<MainMenuView>()) << "back returns to the menu";
    }
    EXPECT_EQ(exits, 0);
}

TEST_F(ListScreensEndToEnd, DiscQueuePagedMovedAndEditedInStepWithTheServer)
{
    start(u"480x800"_s);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"queue"_s);
    ListViewBase *screen = openFromMenu(&MainMenuView::discQueueButton);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(discQueue().holdsEntireQueue()) << "the sign-in preloaded the whole queue";
    const int length = int(discQueue().entireList()->size());
    ASSERT_GT(length, 25);
    EXPECT_EQ(screen->pagingText->text(), u"Showing 1 to 25 of %1"_s.arg(length));
    EXPECT_EQ(shown(*screen), heldPage());
    EXPECT_EQ(held(), servedDiscQueue());

    QTest::mouseClick(screen->nextButton, Qt::LeftButton);
    const int last = length - 25;
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen->pagingText->text(), u"Showing %1 to %2 of %2"_s.arg(last + 1).arg(length));
    EXPECT_EQ(shown(*screen), heldPage());

    // The queue menu over the list.
    const QRect handle = screen->list->visualRect(screen->list->model()->index(24, 0));
    QTest::mouseClick(screen->list->viewport(), Qt::LeftButton, {}, QPoint(handle.right() - 40, handle.center().y()));
    ASSERT_TRUE(screen->queuePositionDialog->isVisible());
    screenshot(u"queue-position-menu"_s);
    QTest::mouseClick(screen->queuePositionDialog->closeOptionsButton, Qt::LeftButton);
    ASSERT_FALSE(screen->queuePositionDialog->isVisible());

    const QString bottom = discQueue().entireList()->last()->netflixId;
    edit(*screen, 24, &QueuePositionMenu::moveToTopButton);
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(discQueue().entireList()->first()->netflixId, bottom) << "the last title went to the top";
    EXPECT_EQ(shown(*screen), heldPage());
    EXPECT_EQ(held(), servedDiscQueue());
    screenshot(u"queue-after-move"_s);

    edit(*screen, 0, &QueuePositionMenu::removeFromQueueButton);
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(int(discQueue().entireList()->size()), length - 1);
    EXPECT_EQ(shown(*screen), heldPage());
    EXPECT_EQ(held(), servedDiscQueue());
    EXPECT_EQ(screen->pagingText->text(), u"Showing %1 to %2 of %2"_s.arg(last + 1).arg(length - 1));

    // An edit the service does not answer: the alert says so, and the lists come back.
    ASSERT_TRUE(standIn->injectFault(u"/api/users/%1/queues/disc"_s.arg(ServiceStorage::getInstance().userId()),
                                     QJsonObject{{u"drop"_s, true}, {u"count"_s, 2}}));
    edit(*screen, 1, &QueuePositionMenu::moveToTopButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->errorContainer->isVisible(); }, 10000));
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(held(), servedDiscQueue());
    screenshot(u"queue-edit-failed"_s);
}
