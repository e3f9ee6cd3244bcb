#include "integration/app/EndToEnd.h"

#include "support/QueueScreenChecks.h"
#include "support/ServedRatings.h"

#include "models/ApplicationStateModel.h"
#include "models/DiscQueueModel.h"
#include "models/SelectedTitleModel.h"
#include "platform/NetworkLoader.h"
#include "services/DiscQueueService.h"
#include "utils/ViewUtil.h"
#include "views/CatalogItemView.h"
#include "views/bases/ListViewBase.h"
#include "views/components/ErrorAlert.h"
#include "views/components/ListItemModel.h"
#include "views/components/QueuePositionMenu.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/TitleStateVO.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QListView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using namespace QueueScreenChecks;
using ServedRatings::servedRating;

// The application gives up on an answer after kTimeoutMs. A late edit is carried out by the
// stand-in kLateMs after it came, once the application has given up on it; the application's next
// read of the same data is held back by kHeldBackMs, so that it reads after the late edit went in.
constexpr int kTimeoutMs = 3000;
constexpr int kLateMs = 4500;
constexpr int kHeldBackMs = 2000;

// Edits whose answer never reached the application, in the real application on the stand-in: an
// edit goes out once, and what the screens show afterwards is what the service holds.
class UnansweredEdits : public EndToEnd
{
protected:
    UnansweredEdits()
        : EndToEnd({.configuredTimeoutMs = kTimeoutMs, .keychainService = u"vandry-unanswered-edits-test"_s,
                    .testPaths = true, .clearApplicationStore = true})
    {
    }

    Injector &injector() { return app->context().injector(); }
    DiscQueueModel &discQueue() { return injector().get<DiscQueueModel>(); }
    SelectedTitleModel &title() { return injector().get<SelectedTitleModel>(); }
    static QString userPath(const QString &rest)
    {
        return u"/api/users/"_s + ServiceStorage::getInstance().userId() + rest;
    }

    QStringList held() { return idsOf(discQueue().entireList().value_or(Entries())); }
    QStringList heldPage()
    {
        return idsOf(discQueue().entireList().value_or(Entries()).mid(discQueue().index(), discQueue().pageSize()));
    }
    bool settled(ListViewBase *screen)
    {
        return QTest::qWaitFor([&] {
            return !discQueue().loading() && discQueue().holdsEntireQueue() && screen->list->isEnabled();
        }, 30000);
    }

    // Signed in on the phone, on the disc queue screen with the whole queue held.
    ListViewBase *openDiscQueue()
    {
        start(u"480x800"_s);
        signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"unanswered"_s);
        injector().get<ApplicationStateModel>().moveToView(ViewUtil::DISC_QUEUE_VIEW);
        ListViewBase *screen = waitForScreen<ListViewBase>();
        return screen && settled(screen) && screen->list->model()->rowCount() > 0 ? screen : nullptr;
    }

    // The details of a title of the queue's page that the subscriber has not rated, loaded.
    CatalogItemView *openUnratedTitle(ListViewBase *queue)
    {
        const auto *rows = qobject_cast<ListItemModel *>(queue->list->model());
        for (int row = 0; row < rows->rowCount(); ++row) {
            const QString netflixId = rows->row(row).value<std::shared_ptr<CatalogItemVO>>()->netflixId();
            if (servedRating(netflixId) != 0)
                continue;
            const QRect rect = queue->list->visualRect(queue->list->model()->index(row, 0));
            // Left of the row's position handle.
            QTest::mouseClick(queue->list->viewport(), Qt::LeftButton, {},
                              QPoint(rect.left() + rect.width() / 3, rect.center().y()));
            const bool loaded = QTest::qWaitFor([&] {
                const auto held = std::dynamic_pointer_cast<RatingsItemVO>(title().catalogItem());
                return waitForScreen<CatalogItemView>(100) && held && held->netflixId() == netflixId
                    && held->titleState() && !title().loading();
            }, 30000);
            return loaded ? waitForScreen<CatalogItemView>() : nullptr;
        }
        return nullptr;
    }
    void rate(CatalogItemView *details, QToolButton *CatalogItemView::*stars)
    {
        QTest::mouseClick(details->starsImage, Qt::LeftButton);
        QTest::mouseClick(details->*stars, Qt::LeftButton);
    }
    std::optional<int> heldRating()
    {
        const auto held = std::dynamic_pointer_cast<RatingsItemVO>(title().catalogItem());
        return held ? held->userRating() : std::nullopt;
    }

    // The edits of the queue menu: a move is a POST, a removal a GET that carries its method.
    using MenuButton = QPushButton *QueuePositionMenu::*;
    static bool isMove(MenuButton button) { return button == &QueuePositionMenu::moveToTopButton; }
    // Where the edit of the held entry at the place goes.
    QString pathOf(MenuButton button, int place)
    {
        return isMove(button) ? userPath(u"/queues/disc"_s) : QUrl(discQueue().entireList()->at(place)->id()).path();
    }
    // The edit of the row, which fails with the updating message in the screen's alert.
    void editThatFails(ListViewBase *screen, int row, MenuButton button)
    {
        edit(*screen, row, button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->errorContainer->isVisible(); }, WaitMs)) << "no message";
        EXPECT_EQ(screen->errorContainer->message(), DiscQueueService::UPDATING_MESSAGE);
    }

    // The outcome of each request the stand-in logged for the path, oldest first.
    static QStringList outcomes(const QString &path)
    {
        QStringList found;
        for (const QJsonValue &entry : standIn->requestLog()) {
            if (entry[u"path"_s].toString() == path)
                found << entry[u"outcome"_s].toString();
        }
        return found;
    }
    // The rating edits the stand-in logged, as method and outcome, without the reads; a PUT travels
    // as a GET that names its method.
    static QStringList ratingEdits()
    {
        QStringList found;
        for (const QJsonValue &entry : standIn->requestLog()) {
            if (!entry[u"path"_s].toString().contains(u"/ratings/title/actual"_s))
                continue;
            const QString named = entry[u"params"_s][u"method"_s].toString().toUpper();
            const QString method = named.isEmpty() ? entry[u"method"_s].toString() : named;
            if (method != u"GET")
                found << method + u' ' + entry[u"outcome"_s].toString();
        }
        return found;
    }
};

} // namespace

// The stand-in drops the connection of an edit without carrying it out: the network layer would
// send it again by itself; the application sends it once and says the edit failed.
TEST_F(UnansweredEdits, AnEditWhoseConnectionDropsIsSentOnce)
{
    ListViewBase *screen = openDiscQueue();
    ASSERT_TRUE(screen);
    for (const MenuButton button : {&QueuePositionMenu::moveToTopButton, &QueuePositionMenu::removeFromQueueButton}) {
        SCOPED_TRACE(isMove(button) ? "move" : "removal");
        const QStringList before = held();
        const QString path = pathOf(button, 3);
        ASSERT_TRUE(standIn->injectFault(path, {{u"drop"_s, true}}));
        ASSERT_NO_FATAL_FAILURE(editThatFails(screen, 3, button));
        ASSERT_TRUE(settled(screen));
        EXPECT_EQ(outcomes(path), QStringList{u"dropped"_s});
        EXPECT_EQ(held(), before);
        EXPECT_EQ(held(), servedDiscQueue());
        EXPECT_EQ(shown(*screen), heldPage());
        QTest::mouseClick(screen->errorContainer->closeButton(), Qt::LeftButton);
    }
}

// The stand-in carries out an edit after the application gave up waiting for its answer: the
// queue is fetched again, and the screen lists what the service holds.
TEST_F(UnansweredEdits, AQueueEditCarriedOutAfterTheTimeoutShowsOnTheScreen)
{
    ListViewBase *screen = openDiscQueue();
    ASSERT_TRUE(screen);
    bool first = true;
    for (const MenuButton button : {&QueuePositionMenu::removeFromQueueButton, &QueuePositionMenu::moveToTopButton}) {
        const QString name = isMove(button) ? u"move"_s : u"removal"_s;
        SCOPED_TRACE(name.toStdString());
        const QString netflixId = discQueue().entireList()->at(3)->netflixId();
        const QString path = pathOf(button, 3);
        ASSERT_TRUE(standIn->injectFault(path, {{u"delay_ms"_s, kLateMs}}));
        // After the first case's unanswered edit, this edit fetches the queue before it goes out.
        ASSERT_TRUE(standIn->injectFault(userPath(u"/queues/disc/available"_s),
                                         {{u"delay_ms"_s, kHeldBackMs}, {u"count"_s, first ? 1 : 2}}));
        first = false;
        ASSERT_NO_FATAL_FAILURE(editThatFails(screen, 3, button));
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes(path).contains(u"ok"_s); }, WaitMs)) << "carried out";
        ASSERT_TRUE(settled(screen));
        EXPECT_EQ(held(), servedDiscQueue());
        EXPECT_EQ(shown(*screen), heldPage());
        EXPECT_EQ(discQueue().getTitleIndexByNetflixId(netflixId), isMove(button) ? 0 : -1);
        screenshot(u"unanswered-queue-"_s + name);
        QTest::mouseClick(screen->errorContainer->closeButton(), Qt::LeftButton);
    }
}

// The stand-in carries out a removal only after the fetch that followed its timeout: the next edit
// fetches the queue once more before it goes out, so the held queue and the screen catch up.
TEST_F(UnansweredEdits, AnEditCarriedOutAfterTheFetchThatFollowedItIsCaughtUpByTheNextEdit)
{
    ListViewBase *screen = openDiscQueue();
    ASSERT_TRUE(screen);
    const QString removed = discQueue().entireList()->at(3)->netflixId();
    const QString path = pathOf(&QueuePositionMenu::removeFromQueueButton, 3);
    ASSERT_TRUE(standIn->injectFault(path, {{u"delay_ms"_s, kLateMs}}));
    ASSERT_NO_FATAL_FAILURE(editThatFails(screen, 3, &QueuePositionMenu::removeFromQueueButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes(path).contains(u"ok"_s); }, WaitMs)) << "carried out";
    ASSERT_TRUE(settled(screen));
    QTest::mouseClick(screen->errorContainer->closeButton(), Qt::LeftButton);

    const QString moved = discQueue().entireList()->at(5)->netflixId();
    edit(*screen, 5, &QueuePositionMenu::moveToTopButton);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !discQueue().loading() && discQueue().holdsEntireQueue()
            && discQueue().entireList()->first()->netflixId() == moved;
    }, 30000)) << screen->errorContainer->message().toStdString();
    EXPECT_EQ(discQueue().getTitleIndexByNetflixId(removed), -1);
    EXPECT_EQ(held(), servedDiscQueue());
    EXPECT_EQ(shown(*screen), heldPage());
    EXPECT_FALSE(screen->errorContainer->isVisible());
}

// The stand-in sets a rating after the application gave up waiting: the title is read again, so
// the next rating goes out as a change and holds.
TEST_F(UnansweredEdits, ARatingSetAfterTheTimeoutIsReadAgainAndChangedNext)
{
    ListViewBase *queue = openDiscQueue();
    ASSERT_TRUE(queue);
    CatalogItemView *details = openUnratedTitle(queue);
    ASSERT_TRUE(details) << "the page holds a title without a rating";
    const QString netflixId = title().catalogItem()->netflixId();
    EXPECT_FALSE(heldRating());

    ASSERT_TRUE(standIn->injectFault(userPath(u"/ratings/title/actual"_s), {{u"delay_ms"_s, kLateMs}}));
    ASSERT_TRUE(standIn->injectFault(userPath(u"/ratings/title"_s), {{u"delay_ms"_s, kHeldBackMs}}));
    rate(details, &CatalogItemView::fiveStarButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return details->errorContainer->isVisible(); }, WaitMs)) << "no message";
    EXPECT_EQ(details->errorContainer->message(), NetworkLoader::TimeoutText);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heldRating() == 5 && !title().loading(); }, WaitMs))
            << "the rating the service set is read";
    EXPECT_EQ(servedRating(netflixId), 5);
    EXPECT_TRUE(details->errorContainer->isVisible()) << "the message stays";

    QTest::mouseClick(details->errorContainer->closeButton(), Qt::LeftButton);
    rate(details, &CatalogItemView::twoStarButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heldRating() == 2 && !title().loading(); }, WaitMs));
    EXPECT_EQ(servedRating(netflixId), 2);
    EXPECT_FALSE(details->errorContainer->isVisible());
    EXPECT_EQ(ratingEdits(), (QStringList{u"POST ok"_s, u"PUT ok"_s}));
}

// A create refused because the title is rated already (on another device, or by a create that got
// no answer): the rating is read, and the one wanted goes out as a change.
TEST_F(UnansweredEdits, ARatingRefusedAsGivenAlreadyIsReadAndChanged)
{
    ListViewBase *queue = openDiscQueue();
    ASSERT_TRUE(queue);
    CatalogItemView *details = openUnratedTitle(queue);
    ASSERT_TRUE(details) << "the page holds a title without a rating";
    const QString netflixId = title().catalogItem()->netflixId();
    ASSERT_TRUE(ServedRatings::rateElsewhere(netflixId, 3));

    rate(details, &CatalogItemView::fourStarButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return heldRating() == 4 && !title().loading(); }, WaitMs))
            << details->errorContainer->message().toStdString();
    EXPECT_EQ(servedRating(netflixId), 4);
    EXPECT_FALSE(details->errorContainer->isVisible());
    EXPECT_EQ(ratingEdits(), (QStringList{u"POST ok"_s, u"POST refused"_s, u"PUT ok"_s}));
    EXPECT_EQ(exits, 0);
}
