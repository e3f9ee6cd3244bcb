#include "views_listmediators/ListScreenFixture.h"

#include "support/QueueScreenChecks.h"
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

using namespace QueueScreenChecks;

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

    QStringList held() { return idsOf(model().entireList().value_or(Entries())); }
    QStringList heldPage()
    {
        const Entries all = model().entireList().value_or(Entries());
        return idsOf(all.mid(model().index(), model().pageSize()));
    }
    bool settled()
    {
        return QTest::qWaitFor([&] { return !model().loading() && screen->list->isEnabled(); }, 30000);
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
    EXPECT_EQ(shown(*screen), heldPage());

    QTest::mouseClick(screen->nextButton, Qt::LeftButton);
    const int last = length - 25;
    EXPECT_EQ(model().index(), last) << "the last page ends at the total";
    EXPECT_EQ(screen->pagingText->text(), u"Showing %1 to %2 of %2"_s.arg(last + 1).arg(length));
    EXPECT_EQ(shown(*screen), heldPage());

    const QString bottom = model().entireList()->last()->netflixId();
    edit(*screen, 24, &QueuePositionMenu::moveToTopButton);
    EXPECT_FALSE(screen->list->isEnabled());
    ASSERT_TRUE(settled());
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(model().entireList()->first()->netflixId(), bottom);
    EXPECT_EQ(model().index(), last) << "the page at the same index";
    EXPECT_EQ(shown(*screen), heldPage());
    EXPECT_EQ(held(), servedDiscQueue());

    const QString removed = model().entireList()->at(last)->netflixId();
    edit(*screen, 0, &QueuePositionMenu::removeFromQueueButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(model().entireList()->size(), length - 1);
    EXPECT_EQ(model().getTitleIndexByNetflixId(removed), -1);
    EXPECT_EQ(shown(*screen), heldPage());
    EXPECT_EQ(held(), servedDiscQueue());
    EXPECT_EQ(screen->pagingText->text(), u"Showing %1 to %2 of %2"_s.arg(last + 1).arg(length - 1));
    fixture->screens.bus().removeAllEventListeners(this);
}
