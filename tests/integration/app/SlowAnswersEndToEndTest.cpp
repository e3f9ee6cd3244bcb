#include "integration/app/EndToEnd.h"

#include "models/ApplicationStateModel.h"
#include "models/AuthenticationModel.h"
#include "models/DiscQueueModel.h"
#include "models/SelectedTitleModel.h"
#include "utils/ViewUtil.h"
#include "views/CatalogItemView.h"
#include "views/bases/ListViewBase.h"
#include "views/components/LoadingBar.h"
#include "platform/HardwareKeys.h"
#include "views/ListMainMenuView.h"
#include "views/LoadingView.h"
#include "views/LoginView.h"
#include "views/MainMenuView.h"
#include "views/PeopleSearchView.h"
#include "views/SearchView.h"
#include "views/RecommendationsView.h"
#include "views/components/ErrorAlert.h"
#include "views/mediators/LoadingMediator.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/services/ServiceStorage.h"

#include <QFile>

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Long enough for the step after it to happen while it is out.
constexpr int kDelayMs = 3000;

// The sign-in with answers the stand-in holds back, in the whole application.
class SlowAnswers : public EndToEnd
{
protected:
    void TearDown() override
    {
        LoadingMediator::setStallPeriodMs(ApplicationStateModel::LOADING_TIME_IN_MILLISECONDS);
        EndToEnd::TearDown();
    }

    static QString userIdOf(const QString &login)
    {
        for (const QJsonValue &account : standIn->accounts())
            if (account[u"login"_s] == login)
                return account[u"user_id"_s].toString();
        return {};
    }
    AuthenticationModel &session() { return app->context().injector().get<AuthenticationModel>(); }

    // A search page on its way (asked for with pageButton while a fresh page shows) when the
    // subscriber logs out on the tablet; after the next sign-in the search screen is not left loading.
    template<class View>
    void logoutWhileSearching(const QString &viewName, const QString &path, QPushButton *View::*pageButton)
    {
        start(u"1280x800"_s);
        signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"search-logout"_s);
        Injector &injector = app->context().injector();
        injector.get<ApplicationStateModel>().moveToView(viewName);
        View *search = waitForScreen<View>();
        ASSERT_TRUE(search);
        search->inputField->setText(u"lantern"_s);
        QTest::mouseClick(search->goButton, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return search->refreshButton->isEnabled(); }, WaitMs));
        // The page shown stays fresh, so the next showing asks for nothing of its own.
        ASSERT_TRUE(standIn->injectFault(path, {{u"delay_ms"_s, kDelayMs}}));
        QTest::mouseClick(search->*pageButton, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return search->loadingbar->isVisible(); }, WaitMs));

        auto *menu = qobject_cast<ListMainMenuView *>(mediator().menuNavigator()->activeView());
        ASSERT_TRUE(menu);
        injector.get<HardwareKeys>().deliver(HardwareKeys::Key::Menu, HardwareKeys::Phase::Down);
        QTest::mouseClick(menu->logoutButton, Qt::LeftButton);
        ASSERT_TRUE(waitForScreen<LoginView>());
        submitTheLoginPage(u"avery"_s, u"lantern-41"_s);
        ASSERT_TRUE(waitForScreen<RecommendationsView>());

        injector.get<ApplicationStateModel>().moveToView(viewName);
        search = waitForScreen<View>();
        ASSERT_TRUE(search);
        // A showing may ask for its page anew; that one ends.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !search->loadingbar->isVisible(); }, kDelayMs + WaitMs))
                << "the cancelled page left the screen loading";
        EXPECT_TRUE(search->refreshButton->isEnabled());
        screenshot(u"search-after-logout-"_s + viewName);
    }

    // The held-back answer has come, or would have: an upper bound for a fault to show.
    template<class Shown>
    bool showsWithinTheDelay(Shown shown)
    {
        return QTest::qWaitFor(shown, kDelayMs + 3000);
    }
};

struct SlowPreload
{
    const char *name;
    QString queuePath;
};

void PrintTo(const SlowPreload &c, std::ostream *os)
{
    *os << c.name;
}

class SlowPreloadReload : public SlowAnswers, public ::testing::WithParamInterface<SlowPreload>
{
};

} // namespace

// A reload while a queue preload is out ends that sign-in: its late answer completes nothing,
// starts no further preload and shows no main menu over the login page.
TEST_P(SlowPreloadReload, TheLateAnswerOfTheLeftSignInMovesNothing)
{
    start(u"480x800"_s);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"slow-preload"_s);
    app.reset();
    openStorage();

    const QString userId = userIdOf(u"avery"_s);
    ASSERT_FALSE(userId.isEmpty());
    ASSERT_TRUE(standIn->injectFault(u"/api/users/%1/%2"_s.arg(userId, GetParam().queuePath), {{u"delay_ms"_s, kDelayMs}}));
    // The reload is offered as soon as the preload keeps the screen waiting.
    LoadingMediator::setStallPeriodMs(300);
    start(u"480x800"_s);
    LoadingView *loading = waitForScreen<LoadingView>();
    ASSERT_TRUE(loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loading->reloadButton->isVisible(); }, WaitMs));
    ASSERT_FALSE(session().loadingComplete());
    // The stand-in logs a request once it has answered: the held-back one comes in late.
    const int instantRequests =
            requestsContaining(u"/queues/instant"_s) + (GetParam().queuePath.contains(u"instant"_s) ? 1 : 0);
    QTest::mouseClick(loading->reloadButton, Qt::LeftButton);

    LoginView *login = waitForScreen<LoginView>();
    ASSERT_TRUE(login) << "the reload leads to the login page";
    EXPECT_FALSE(showsWithinTheDelay([&] {
        return session().loadingComplete() || waitForScreen<MainMenuView>(0) || login->errorContainer->isVisible()
            || requestsContaining(u"/queues/instant"_s) > instantRequests;
    })) << "the left sign-in went on";
    EXPECT_TRUE(waitForScreen<LoginView>(0));
    EXPECT_FALSE(login->errorContainer->isVisible()) << login->errorContainer->message().toStdString();
    EXPECT_EQ(requestsContaining(u"/queues/instant"_s), instantRequests);
    screenshot(u"slow-preload-after-reload-"_s + QString::fromLatin1(GetParam().name));
    EXPECT_EQ(exits, 0);
}

INSTANTIATE_TEST_SUITE_P(Road, SlowPreloadReload,
                         ::testing::Values(SlowPreload{"disc", u"queues/disc/available"_s},
                                           SlowPreload{"instant", u"queues/instant/available"_s}),
                         [](const auto &info) { return std::string(info.param.name); });

// On a tablet the side menu's logout can be reached while the access token is on its way: the
// logout holds, the menu's overlay closes and the list holds no section of anybody.
TEST_F(SlowAnswers, ATabletLogoutWhileTheAccessTokenIsSlowHolds)
{
    start(u"1280x800"_s);
    ASSERT_TRUE(waitForScreen<LoginView>());
    ASSERT_TRUE(waitForPage(u"/web/oauth/login"_s));
    auto *menu = qobject_cast<ListMainMenuView *>(mediator().menuNavigator()->activeView());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(standIn->injectFault(u"/api/oauth/access_token"_s, {{u"delay_ms"_s, kDelayMs}}));
    const int tokens = requestsContaining(u"/api/oauth/access_token"_s);
    submitTheLoginPage(u"avery"_s, u"lantern-41"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return session().loadingAccessToken(); }, WaitMs));

    app->context().injector().get<HardwareKeys>().deliver(HardwareKeys::Key::Menu, HardwareKeys::Phase::Down);
    ASSERT_TRUE(menu->menuGroup->isVisible());
    QTest::mouseClick(menu->logoutButton, Qt::LeftButton);
    EXPECT_FALSE(menu->menuGroup->isVisible()) << "the overlay closed with the logout";
    EXPECT_EQ(menu->listModel->rowCount(), 0) << "no subscriber, no sections";

    EXPECT_FALSE(showsWithinTheDelay([&] {
        return session().loadingComplete() || waitForScreen<RecommendationsView>(0) || session().user();
    })) << "the slow access token signed the subscriber in again";
    EXPECT_FALSE(ServiceStorage::getInstance().accessTokenExists());
    EXPECT_FALSE(requestsContaining(u"/api/users/"_s) > 0) << "no subscriber was fetched";
    EXPECT_GE(requestsContaining(u"/api/oauth/access_token"_s), tokens);
    ASSERT_TRUE(waitForScreen<LoginView>()) << "back at the login page";
    screenshot(u"tablet-logout-while-slow"_s);

    // The next start is not signed in either.
    app.reset();
    openStorage();
    EXPECT_TRUE(QTest::qWaitFor([] { return ServiceStorage::getInstance().isReady(); }, WaitMs));
    EXPECT_FALSE(ServiceStorage::getInstance().accessTokenExists());
}

// After a logout and the next sign-in, the side menu holds the new subscriber's sections, no
// overlay over them, and its highlight names the screen shown, after back too.
TEST_F(SlowAnswers, TheSideMenuFollowsTheSubscriberAndTheScreenShown)
{
    start(u"1280x800"_s);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"side-menu"_s);
    auto *menu = qobject_cast<ListMainMenuView *>(mediator().menuNavigator()->activeView());
    ASSERT_TRUE(menu);
    const auto lit = [menu]() -> QString {
        const QModelIndexList rows = menu->list->selectionModel()->selectedRows();
        return rows.isEmpty() ? QString() : rows.first().data(Qt::DisplayRole).toString();
    };
    const auto pick = [menu](const QString &label) {
        for (int row = 0; row < menu->listModel->rowCount(); ++row) {
            if (menu->listModel->item(row)->text() == label) {
                QListView *list = menu->list;
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(list->model()->index(row, 0)).center());
                return;
            }
        }
        ADD_FAILURE() << "no row " << label.toStdString();
    };
    EXPECT_EQ(lit(), u"Recommendations"_s);
    pick(u"Instant Queue"_s);
    pick(u"Disc Queue"_s);
    EXPECT_EQ(lit(), u"Disc Queue"_s);
    app->context().injector().get<HardwareKeys>().deliver(HardwareKeys::Key::Back, HardwareKeys::Phase::Down);
    EXPECT_EQ(lit(), u"Instant Queue"_s) << "back lights the screen shown again";
    QTest::mouseClick(menu->creditsButton, Qt::LeftButton);
    EXPECT_EQ(lit(), QString()) << "the credits have no row";
    app->context().injector().get<HardwareKeys>().deliver(HardwareKeys::Key::Back, HardwareKeys::Phase::Down);
    EXPECT_EQ(lit(), u"Instant Queue"_s);

    app->context().injector().get<HardwareKeys>().deliver(HardwareKeys::Key::Menu, HardwareKeys::Phase::Down);
    QTest::mouseClick(menu->logoutButton, Qt::LeftButton);
    ASSERT_TRUE(waitForScreen<LoginView>());
    EXPECT_EQ(menu->listModel->rowCount(), 0);
    EXPECT_FALSE(menu->menuGroup->isVisible());

    submitTheLoginPage(u"riley"_s, u"meadow-0"_s);
    ASSERT_TRUE(waitForScreen<RecommendationsView>());
    EXPECT_FALSE(menu->menuGroup->isVisible()) << "no overlay over the next subscriber's menu";
    EXPECT_EQ(menu->listModel->rowCount(), 7) << "the streaming-only subscriber's sections";
    EXPECT_EQ(lit(), u"Recommendations"_s);
    screenshot(u"tablet-side-menu-next-subscriber"_s);
}

// A configuration that others can read has its secrets ignored: the request token fails before it
// is sent, inside its own dispatch. The alert shows, and nothing is left loading behind it, after
// a reload too.
TEST_F(SlowAnswers, ARequestTokenThatFailsBeforeItIsSentLeavesNothingLoading)
{
    const QString readable = dir.filePath(u"readable.conf"_s);
    ASSERT_TRUE(QFile::copy(standIn->configPath(), readable));
    ASSERT_TRUE(QFile::setPermissions(readable, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    ServiceEnvironment environment = ServiceEnvironment::current();
    environment.configuration = Configuration::load(readable);
    ASSERT_TRUE(environment.configuration.value(Configuration::ConsumerSecret).isEmpty());
    ServiceEnvironment::install(environment);

    // A stall timer left running would offer the information button after a reload at once.
    LoadingMediator::setStallPeriodMs(300);
    start(u"480x800"_s);
    LoadingView *loading = waitForScreen<LoadingView>();
    ASSERT_TRUE(loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loading->errorContainer->isVisible(); }, WaitMs));
    EXPECT_FALSE(session().loadingToken()) << "the failed request is not loading";
    EXPECT_TRUE(loading->reloadButton->isVisible());
    const QString message = loading->errorContainer->message();
    EXPECT_FALSE(message.isEmpty());

    loading->errorContainer->hide();
    QTest::mouseClick(loading->reloadButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loading->errorContainer->isVisible(); }, WaitMs));
    EXPECT_FALSE(session().loadingToken());
    EXPECT_EQ(loading->loadingDetails->text(), u"Token Loading... "_s) << "nothing is added after the error";
    EXPECT_EQ(loading->errorContainer->message(), message);
    EXPECT_FALSE(QTest::qWaitFor([&] { return loading->infoButton->isVisible(); }, 2000))
            << "no stall is counted with nothing loading";
    screenshot(u"request-token-not-sent"_s);
    EXPECT_EQ(requestsContaining(u"/oauth/request_token"_s), 0);
    EXPECT_EQ(exits, 0);
}

// The same title opened again while its details are on their way: the request the reopened screen
// sends keeps it loading, whatever the cancelled one of the first opening does.
TEST_F(SlowAnswers, ATitleOpenedAgainStaysLoadingUntilItsOwnDetailsCome)
{
    start(u"480x800"_s);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"reopen"_s);
    Injector &injector = app->context().injector();
    SelectedTitleModel &title = injector.get<SelectedTitleModel>();
    injector.get<ApplicationStateModel>().moveToView(ViewUtil::DISC_QUEUE_VIEW);
    ListViewBase *queue = waitForScreen<ListViewBase>();
    ASSERT_TRUE(queue);
    DiscQueueModel &disc = injector.get<DiscQueueModel>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !disc.loading() && disc.list() && !disc.list()->isEmpty(); }, WaitMs));
    // The queue screen comes anew after back: its list is looked up at each tap.
    const auto tapFirst = [this] {
        ListViewBase *shown = waitForScreen<ListViewBase>();
        ASSERT_TRUE(shown);
        QListView *rows = shown->list && shown->list->isVisible() ? shown->list : shown->horizontalList;
        ASSERT_TRUE(QTest::qWaitFor([&] { return rows->model()->rowCount() > 0; }, WaitMs));
        const QRect rect = rows->visualRect(rows->model()->index(0, 0));
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + rect.width() / 3, rect.center().y()));
    };

    // Both openings' details are held back.
    ASSERT_TRUE(standIn->injectFault(u"/api/users/%1/ratings/title"_s.arg(userIdOf(u"avery"_s)),
                                     {{u"delay_ms"_s, kDelayMs}, {u"count"_s, 2}}));
    ASSERT_NO_FATAL_FAILURE(tapFirst());
    QPointer<CatalogItemView> first = waitForScreen<CatalogItemView>();
    ASSERT_TRUE(first);
    ASSERT_TRUE(title.loading());
    injector.get<HardwareKeys>().deliver(HardwareKeys::Key::Back, HardwareKeys::Phase::Down);
    tapFirst();
    CatalogItemView *again = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        again = waitForScreen<CatalogItemView>(0);
        return again && !first;
    }, WaitMs));
    EXPECT_TRUE(title.loading()) << "the reopened title's own request is out";
    EXPECT_TRUE(again->loadingbar->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !title.loading(); }, kDelayMs + WaitMs));
    EXPECT_FALSE(again->castText->text().isEmpty()) << "the details came";
    EXPECT_FALSE(again->loadingbar->isVisible());
    screenshot(u"reopened-title"_s);
}

TEST_F(SlowAnswers, ATitleSearchPageOutAtLogoutLeavesNoLoadingBehind)
{
    logoutWhileSearching<SearchView>(ViewUtil::SEARCH_VIEW, u"/api/catalog/titles"_s, &SearchView::nextButton);
}

TEST_F(SlowAnswers, APeopleSearchPageOutAtLogoutLeavesNoLoadingBehind)
{
    logoutWhileSearching<PeopleSearchView>(ViewUtil::PEOPLE_VIEW, u"/api/catalog/people"_s,
                                           &PeopleSearchView::refreshButton);
}
