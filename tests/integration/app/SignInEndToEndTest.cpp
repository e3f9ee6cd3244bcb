#include "support/StandIn.h"

#include "app/Vandry.h"
#include "app/VandryContextBase.h"
#include "platform/Device.h"
#include "platform/KeyValueStore.h"
#include "platform/KeychainSecretStore.h"
#include "platform/NetworkLoaderFactory.h"
#include "platform/ViewNavigator.h"
#include "support/RecordingUrlOpener.h"
#include "views/LoadingView.h"
#include "views/LoginView.h"
#include "views/MainMenuView.h"
#include "views/mediators/ApplicationMediator.h"
#include "views/skins/Theme.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/services/ServiceStorage.h"

#include <QDir>
#include <QJsonArray>
#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString kKeychainService = u"vandry-end-to-end-test"_s;

// The whole application as a person starts it, against the stand-in, in a window of the given
// size; screenshots go to the build folder.
class EndToEnd : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The look of the application, for the screenshots.
        Theme::apply(*qApp);
        standIn = new StandIn;
        ASSERT_TRUE(standIn->start());
    }
    static void TearDownTestSuite()
    {
        delete standIn;
        standIn = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(standIn->reset());
        ServiceEnvironment environment;
        environment.configuration = Configuration::load(standIn->configPath());
        environment.loaderFactory = std::make_shared<NetworkLoaderFactory>(10000);
        environment.secretStore = std::make_shared<KeychainSecretStore>(kKeychainService);
        ServiceEnvironment::install(environment);
        openStorage();
        KeyValueStore(VandryContextBase::APPLICATION_STORE).clear();
        ServiceStorage::getInstance().logout();
    }

    void TearDown() override
    {
        app.reset();
        ServiceStorage::install(nullptr);
    }

    // The client's store over the same files and a new keychain client, as after a restart.
    void openStorage()
    {
        ServiceStorage::install(nullptr);
        ServiceStorage::install(std::make_unique<ServiceStorage>(
                std::make_unique<KeyValueStore>(ServiceStorage::STORE_NAME, dir.path()),
                std::make_shared<KeychainSecretStore>(kKeychainService)));
        ASSERT_TRUE(QTest::qWaitFor([] { return ServiceStorage::getInstance().isReady(); }, 10000));
    }

    void start(const QString &size)
    {
        app.reset();
        device = std::make_unique<Device>(QStringList{u"vandry"_s, u"--size"_s, size});
        device->setExitHandler([this] { ++exits; });
        app = std::make_unique<Vandry>(*device, urlOpener);
        app->resize(device->preferredWindowSize());
        app->show();
    }

    ApplicationMediator &mediator()
    {
        return *static_cast<ApplicationMediator *>(app->context().mediatorMap().mediatorFor(app.get()));
    }

    template<class V>
    V *waitForScreen(int ms = 30000)
    {
        (void)QTest::qWaitFor(
                [&] {
                    ViewNavigator *content = mediator().contentNavigator();
                    return content && qobject_cast<V *>(content->activeView()) && !content->isTransitioning();
                },
                ms);
        return qobject_cast<V *>(mediator().contentNavigator()->activeView());
    }

    // The web view that the screen draws over the window, once its page has loaded.
    QWebEngineView *waitForPage(const QString &pathPart, int ms = 30000)
    {
        QWebEngineView *found = nullptr;
        (void)QTest::qWaitFor(
                [&] {
                    for (QWebEngineView *view : app->findChildren<QWebEngineView *>())
                        if (view->isVisible() && view->url().path().contains(pathPart) && loaded(view))
                            found = view;
                    return found != nullptr;
                },
                ms);
        return found;
    }

    static bool loaded(QWebEngineView *view)
    {
        bool done = false, complete = false;
        view->page()->runJavaScript(u"document.readyState"_s, [&](const QVariant &state) {
            complete = state.toString() == u"complete"_s;
            done = true;
        });
        return QTest::qWaitFor([&] { return done; }, 5000) && complete;
    }

    static void runScript(QWebEngineView *view, const QString &script)
    {
        bool done = false;
        view->page()->runJavaScript(script, [&](const QVariant &) { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    }

    void screenshot(const QString &name)
    {
        QTest::qWait(500); // fades and the next frame of the web views
        const QString folder = QStringLiteral(VANDRY_BINARY_DIR) + u"/screenshots"_s;
        QDir().mkpath(folder);
        EXPECT_TRUE(app->grab().save(folder + u'/' + name + u".png"_s)) << name.toStdString();
    }

    static int requestsTo(const QString &path)
    {
        int count = 0;
        for (const QJsonValue &entry : standIn->requestLog())
            count += entry[u"path"_s].toString() == path;
        return count;
    }

    static int requestsContaining(const QString &pathPart)
    {
        int count = 0;
        for (const QJsonValue &entry : standIn->requestLog())
            count += entry[u"path"_s].toString().contains(pathPart);
        return count;
    }

    static QStringList pageViews()
    {
        QStringList paths;
        for (const QJsonValue &hit : standIn->analyticsHits())
            if (hit[u"type"_s].toString() == u"page"_s)
                paths << hit[u"path"_s].toString();
        return paths;
    }

    // Loading screen, the login page filled in and sent, the main menu.
    void signInThroughThePage(const QString &login, const QString &password, const QString &shotPrefix)
    {
        LoadingView *loading = waitForScreen<LoadingView>();
        ASSERT_TRUE(loading);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !loading->loadingDetails->text().isEmpty(); }, 10000));
        screenshot(shotPrefix + u"-1-loading"_s);
        ASSERT_TRUE(waitForScreen<LoginView>());
        QWebEngineView *page = waitForPage(u"/web/oauth/login"_s);
        ASSERT_TRUE(page) << "the service's login page shows";
        screenshot(shotPrefix + u"-2-login"_s);
        runScript(page, u"document.querySelector('input[name=login]').value = '%1';"
                        u"document.querySelector('input[name=password]').value = '%2';"
                        u"document.querySelector('form').submit();"_s.arg(login, password));
        ASSERT_TRUE(waitForScreen<MainMenuView>()) << "the login completes into the main menu";
    }

    static inline StandIn *standIn = nullptr;
    QTemporaryDir dir;
    RecordingUrlOpener urlOpener;
    std::unique_ptr<Device> device;
    std::unique_ptr<Vandry> app;
    int exits = 0;
};

} // namespace

TEST_F(EndToEnd, PhoneSignInThenRestartWithTheStoredTokenThenLogout)
{
    start(u"480x800"_s);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"phone"_s);
    MainMenuView *menu = waitForScreen<MainMenuView>();
    EXPECT_EQ(mediator().contentNavigator()->length(), 1) << "the menu replaced the sign-in screens";
    EXPECT_TRUE(menu->discQueueButton->isEnabled()) << "this account has discs";
    EXPECT_GT(requestsContaining(u"/queues/disc"_s), 0) << "the disc queue was preloaded";
    EXPECT_GT(requestsContaining(u"/queues/instant"_s), 0) << "and the instant queue";
    EXPECT_TRUE(waitForPage(u"dpi-adsense.html"_s)) << "the advertisement shows";
    screenshot(u"phone-3-main-menu"_s);
    EXPECT_EQ(pageViews().mid(0, 3), (QStringList{u"/Loading View"_s, u"/Login View"_s, u"/Main Menu"_s}));

    // A second start with the stored token goes straight to the subscriber and the queues.
    const int tokensBefore = requestsTo(u"/api/oauth/request_token"_s);
    app.reset();
    openStorage();
    start(u"480x800"_s);
    ASSERT_TRUE(waitForScreen<MainMenuView>());
    EXPECT_EQ(requestsTo(u"/api/oauth/request_token"_s), tokensBefore) << "no new sign-in";

    // Logout leads back to the login page.
    QTest::mouseClick(waitForScreen<MainMenuView>()->logoutButton, Qt::LeftButton);
    ASSERT_TRUE(waitForScreen<LoginView>());
    EXPECT_TRUE(waitForPage(u"/web/oauth/login"_s));
    screenshot(u"phone-4-after-logout"_s);
    EXPECT_EQ(exits, 0);
}

TEST_F(EndToEnd, StreamingOnlyAccountGetsNoDiscQueue)
{
    start(u"800x480"_s);
    signInThroughThePage(u"riley"_s, u"meadow-0"_s, u"phone-landscape"_s);
    MainMenuView *menu = waitForScreen<MainMenuView>();
    EXPECT_FALSE(menu->discQueueButton->isEnabled());
    EXPECT_EQ(requestsContaining(u"/queues/disc"_s), 0) << "an account without discs is not asked for a disc queue";
    EXPECT_GT(requestsContaining(u"/queues/instant"_s), 0);
    screenshot(u"phone-landscape-3-main-menu"_s);
}
