#include "views_listmediators/ListScreenFixture.h"

#include "support/SignedInStandIn.h"

#include "events/SystemErrorEvent.h"
#include "models/DiscQueueModel.h"
#include "views/DiscQueueView.h"
#include "views/components/QueuePositionMenu.h"
#include "views/renderers/MoveQueuePositionIconItemRenderer.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/services/QueueService.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Entries = QList<std::shared_ptr<QueueItemVO>>;

// The disc queue screen with the application's real commands and services, against the stand-in.
class QueueScreenAgainstStandIn : public SignedInStandIn
{
protected:
    static void SetUpTestSuite()
    {
        SignedInStandIn::SetUpTestSuite();
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(u"vandry-tests-listmediators-standin"_s);
    }
    void TearDown() override
    {
        fixture.reset();
        SignedInStandIn::TearDown();
    }

    DiscQueueModel &model() { return fixture->screens.injector().get<DiscQueueModel>(); }

    static QStringList idsOf(const Entries &entries)
    {
        QStringList ids;
        for (const auto &entry : entries)
            ids << entry->netflixId + u'@' + QString::number(entry->queuePosition);
        return ids;
    }
    QStringList held() { return idsOf(model().entireList().value_or(Entries())); }
    // The stand-in's own listing of the queue.
    QStringList served()
    {
        QueueService queue;
        queue.getUserAvailableDiscQueue(0, 500);
        std::unique_ptr<Event> kept;
        const auto *result = waitFor(queue, NetflixResultEvent::DISC_QUEUE_RESULT, kept);
        return result ? idsOf(result->result().value<Entries>()) : QStringList{u"no answer"_s};
    }
    // What the screen's list shows, as the held queue's entries of the page.
    QStringList shown()
    {
        Entries entries;
        const auto *rows = qobject_cast<ListItemModel *>(screen->list->model());
        for (const QVariant &row : rows->rows())
            entries << std::dynamic_pointer_cast<QueueItemVO>(row.value<std::shared_ptr<CatalogItemVO>>());
        return idsOf(entries);
    }
    QStringList heldPage()
    {
        const Entries all = model().entireList().value_or(Entries());
        return idsOf(all.mid(model().index(), model().pageSize()));
    }
    bool settled()
    {
        return QTest::qWaitFor([&] { return !model().loading() && screen->list->isEnabled(); }, 30000);
    }
    // The row's handle asks for the menu, then the menu's button is tapped.
    void edit(int row, QPushButton *QueuePositionMenu::*button)
    {
        QListView *list = screen->list;
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 40, rect.center().y()));
        ASSERT_TRUE(screen->queuePositionDialog->isVisible());
        QTest::mouseClick(screen->queuePositionDialog->*button, Qt::LeftButton);
    }

    std::unique_ptr<ListScreenFixture> fixture;
    DiscQueueView *screen = nullptr;
};

} // namespace

TEST_F(QueueScreenAgainstStandIn, PagingMovingAndRemovingKeepScreenHeldQueueAndServerInStep)
{
    ASSERT_TRUE(signInWithUser());
    fixture = std::make_unique<ListScreenFixture>(QStringList{u"--density"_s, u"240"_s});
    int errors = 0;
    fixture->screens.bus().addEventListener(SystemErrorEvent::DISC_QUEUE_ERROR, this,
                                            [&errors](const Event &) { ++errors; });
    fixture->screens.bus().dispatchEvent(RequestDataEvent(RequestDataEvent::INITIAL_LOAD_DISC_QUEUE_DATA));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model().holdsEntireQueue() && !model().loading(); }, 30000));
    // The account's 36 titles, of which the available queue holds those not saved for later.
    const int length = int(model().entireList()->size());
    ASSERT_GT(length, 25);

    screen = fixture->screens.push<DiscQueueView>();
    ASSERT_TRUE(screen);
    ListScreenFixture::settle();
    EXPECT_EQ(screen->pagingText->text(), u"Showing 1 to 25 of %1"_s.arg(length));
    EXPECT_EQ(shown(), heldPage());

    QTest::mouseClick(screen->nextButton, Qt::LeftButton);
    const int last = length - 25;
    EXPECT_EQ(model().index(), last) << "the last page ends at the total";
    EXPECT_EQ(screen->pagingText->text(), u"Showing %1 to %2 of %2"_s.arg(last + 1).arg(length));
    EXPECT_EQ(shown(), heldPage());

    const QString bottom = model().entireList()->last()->netflixId;
    edit(24, &QueuePositionMenu::moveToTopButton);
    EXPECT_FALSE(screen->list->isEnabled());
    ASSERT_TRUE(settled());
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(model().entireList()->first()->netflixId, bottom);
    EXPECT_EQ(model().index(), last) << "the page at the same index";
    EXPECT_EQ(shown(), heldPage());
    EXPECT_EQ(held(), served());

    const QString removed = model().entireList()->at(last)->netflixId;
    edit(0, &QueuePositionMenu::removeFromQueueButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(model().entireList()->size(), length - 1);
    EXPECT_EQ(model().getTitleIndexByNetflixId(removed), -1);
    EXPECT_EQ(shown(), heldPage());
    EXPECT_EQ(held(), served());
    EXPECT_EQ(screen->pagingText->text(), u"Showing %1 to %2 of %2"_s.arg(last + 1).arg(length - 1));
    fixture->screens.bus().removeAllEventListeners(this);
}
