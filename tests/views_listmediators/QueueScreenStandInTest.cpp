#include "views_listmediators/ListScreenFixture.h"

#include "support/QueueScreenChecks.h"
#include "support/SignedInStandIn.h"
#include "support/Wait.h"

#include "events/SystemErrorEvent.h"
#include "models/DiscQueueModel.h"
#include "platform/NetworkLoader.h"
#include "platform/NetworkLoaderFactory.h"
#include "services/DiscQueueService.h"
#include "views/DiscQueueView.h"
#include "views/components/ErrorAlert.h"
#include "views/components/QueuePositionMenu.h"
#include "views/renderers/MoveQueuePositionIconItemRenderer.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/services/QueueService.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/services/ServiceStorage.h"

#include <QCoreApplication>
#include <QJsonObject>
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
        return QTest::qWaitFor([&] { return !model().loading() && screen->list->isEnabled(); }, WaitMs);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return model().holdsEntireQueue() && !model().loading(); }, WaitMs));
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

// An edit that fails, however it fails, says so in the screen's alert and gives the lists back,
// the held queue still the server's.
TEST_F(QueueScreenAgainstStandIn, AnEditThatFailsSaysSoAndGivesTheListsBack)
{
    ASSERT_TRUE(signInWithUser());
    // A short timeout, so that a delayed answer ends the request.
    ServiceEnvironment environment = ServiceEnvironment::current();
    environment.loaderFactory = std::make_shared<NetworkLoaderFactory>(1500);
    ServiceEnvironment::install(environment);
    fixture = std::make_unique<ListScreenFixture>(QStringList{u"--density"_s, u"240"_s});
    fixture->screens.bus().dispatchEvent(RequestDataEvent(RequestDataEvent::INITIAL_LOAD_DISC_QUEUE_DATA));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model().holdsEntireQueue() && !model().loading(); }, WaitMs));
    screen = fixture->screens.push<DiscQueueView>();
    ASSERT_TRUE(screen);
    ListScreenFixture::settle();
    const QString user = ServiceStorage::getInstance().userId();

    const auto failedEdit = [&](QPushButton *QueuePositionMenu::*button) {
        const QStringList before = held();
        edit(*screen, 3, button);
        EXPECT_FALSE(screen->list->isEnabled());
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->errorContainer->isVisible(); }, WaitMs)) << "no message";
        EXPECT_EQ(screen->errorContainer->message(), DiscQueueService::UPDATING_MESSAGE);
        EXPECT_TRUE(settled()) << "the lists are given back";
        EXPECT_TRUE(held() == before) << "the held queue changed";
        EXPECT_TRUE(shown(*screen) == heldPage()) << "the screen shows another page";
        QTest::mouseClick(screen->errorContainer->closeButton(), Qt::LeftButton);
        EXPECT_FALSE(screen->errorContainer->isVisible());
    };
    const struct
    {
        const char *name;
        QJsonObject fault;
    } faults[] = {
        // An edit goes out once: the network layer does not send it again after the drop.
        {"dropped", {{u"drop"_s, true}}},
        {"refused", {{u"status"_s, 500}}},
        // The server still carries out a delayed edit once its delay is over, after the client gave
        // up on it; it comes last and the service is stopped below before that, so no late edit
        // puts the server out of step with what the application holds.
        {"delayed past the timeout", {{u"delay_ms"_s, 8000}}},
    };
    for (const auto &[name, fault] : faults) {
        SCOPED_TRACE(name);
        const QString moved = u"/api/users/%1/queues/disc"_s.arg(user);
        ASSERT_TRUE(standIn->injectFault(moved, fault));
        failedEdit(&QueuePositionMenu::moveToTopButton);
        const QString removed = QUrl(model().entireList()->at(3)->id()).path();
        ASSERT_TRUE(standIn->injectFault(removed, fault));
        failedEdit(&QueuePositionMenu::removeFromQueueButton);
        EXPECT_TRUE(held() == servedDiscQueue()) << "out of step with the server";
    }

    // The edit after an unanswered one fetches the queue first; one that goes through leaves
    // nothing unsure before the service goes.
    edit(*screen, 3, &QueuePositionMenu::moveToTopButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model().loading() && model().holdsEntireQueue(); }, WaitMs));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(screen->errorContainer->isVisible());

    // The service gone altogether.
    standIn->stop();
    {
        SCOPED_TRACE("stopped");
        failedEdit(&QueuePositionMenu::moveToTopButton);
        failedEdit(&QueuePositionMenu::removeFromQueueButton);
        // A fetch says why in the subscriber's words; the report keeps the network's.
        QTest::mouseClick(screen->refreshButton, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->errorContainer->isVisible(); }, WaitMs));
        EXPECT_EQ(screen->errorContainer->message(), NetworkLoader::UnreachableText);
        ASSERT_TRUE(screen->errorContainer->fault());
        EXPECT_EQ(screen->errorContainer->fault()->faultMessage(), u"Connection refused"_s);
        EXPECT_TRUE(settled());
    }
    fixture.reset();
    ASSERT_TRUE(standIn->start()) << "for the suites after this one";
}
