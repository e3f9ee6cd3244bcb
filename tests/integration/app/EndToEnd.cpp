#include "integration/app/EndToEnd.h"

#include "support/PageScript.h"
#include "support/Wait.h"

#include "views/BrowseCategoryView.h"
#include "views/ListMainMenuView.h"
#include "views/LoadingView.h"
#include "views/LoginView.h"
#include "views/MainMenuView.h"
#include "views/RecommendationsView.h"
#include "views/skins/Theme.h"
#include "webapis/services/ServiceStorage.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <utility>

using namespace Qt::StringLiterals;

// The keychain service name is the tests' own, which keeps their entries apart from those stored
// under another name.
EndToEnd::EndToEnd()
    : EndToEnd({.loaderTimeoutMs = 10000, .keychainService = u"vandry-end-to-end-test"_s, .testPaths = true,
                .clearApplicationStore = true})
{
}

EndToEnd::EndToEnd(Settings settings) : StandInServices(std::move(settings)) {}

// GoogleTest calls only the most derived version of this static function, so the base one has to
// be called by hand.
void EndToEnd::SetUpTestSuite()
{
    // The look of the application, for the screenshots.
    Theme::apply(*qApp);
    StandInServices::SetUpTestSuite();
}

void EndToEnd::SetUp()
{
    // A fatal failure in the base only returns from the base function; the macro makes this one
    // stop too.
    ASSERT_NO_FATAL_FAILURE(StandInServices::SetUp());
    ServiceStorage::getInstance().logout();
}

void EndToEnd::TearDown()
{
    // The application goes first, while the services it talks to are still up.
    app.reset();
    StandInServices::TearDown();
}

void EndToEnd::start(const QString &size)
{
    // A second call restarts the application. The old one is destroyed before the device it was
    // built on is replaced.
    app.reset();
    device = std::make_unique<Device>(QStringList{u"vandry"_s, u"--size"_s, size});
    device->setExitHandler([this] { ++exits; });
    app = std::make_unique<Vandry>(*device, urlOpener);
    app->resize(device->preferredWindowSize());
    app->show();
}

ApplicationMediator &EndToEnd::mediator()
{
    // The cast is unchecked: app must exist, and its mediator must be an ApplicationMediator.
    return *static_cast<ApplicationMediator *>(app->context().mediatorMap().mediatorFor(app.get()));
}

BrowseCategoryView *EndToEnd::level(const QString &title)
{
    // Browse levels share one class, so only the title tells them apart. The top screen is fetched
    // anew on each pass, and the title is tested again at the end because a timeout leaves the
    // last screen seen in the pointer.
    BrowseCategoryView *screen = nullptr;
    (void)QTest::qWaitFor([&] {
        screen = waitForScreen<BrowseCategoryView>(1000);
        return screen && screen->title() == title;
    }, WaitMs);
    return screen && screen->title() == title ? screen : nullptr;
}

ListMainMenuView *EndToEnd::sideMenu()
{
    ViewNavigator *menu = mediator().menuNavigator();
    return menu ? qobject_cast<ListMainMenuView *>(menu->activeView()) : nullptr;
}

QWebEngineView *EndToEnd::waitForPage(const QString &pathPart, int ms)
{
    QWebEngineView *found = nullptr;
    (void)QTest::qWaitFor(
            [&] {
                // The cheap tests come first, so the script in loaded() runs only in a visible
                // view at the wanted path. If several match, the last one is returned.
                for (QWebEngineView *view : app->findChildren<QWebEngineView *>())
                    if (view->isVisible() && view->url().path().contains(pathPart) && loaded(view))
                        found = view;
                return found != nullptr;
            },
            ms);
    return found;
}

bool EndToEnd::loaded(QWebEngineView *view)
{
    // No answer from the script counts as not loaded, and waitForPage() simply asks again.
    const std::optional<QVariant> state = runPageScript(view->page(), u"document.readyState"_s);
    return state && state->toString() == u"complete"_s;
}

void EndToEnd::runScript(QWebEngineView *view, const QString &script)
{
    // A failure here ends this function only; the caller carries on unless it checks for it.
    ASSERT_TRUE(runPageScript(view->page(), script));
}

void EndToEnd::screenshot(const QString &name)
{
    QTest::qWait(500); // fades and the next frame of the web views
    const QString folder = QStringLiteral(VANDRY_BINARY_DIR) + u"/screenshots"_s;
    // mkpath() also succeeds when the folder exists. A picture of the same name is overwritten, so
    // callers need distinct names.
    QDir().mkpath(folder);
    EXPECT_TRUE(app->grab().save(folder + u'/' + name + u".png"_s)) << name.toStdString();
}

int EndToEnd::requestsContaining(const QString &pathPart)
{
    int count = 0;
    for (const QJsonValue &entry : standIn->requestLog())
        count += entry[u"path"_s].toString().contains(pathPart);
    return count;
}

QStringList EndToEnd::pageViews()
{
    // Keeps the order of the hits, and a page seen twice is listed twice.
    QStringList paths;
    for (const QJsonValue &hit : standIn->analyticsHits())
        if (hit[u"type"_s].toString() == u"page"_s)
            paths << hit[u"path"_s].toString();
    return paths;
}

void EndToEnd::signInThroughThePage(const QString &login, const QString &password, const QString &shotPrefix)
{
    // The loading screen comes before the login page and gives way to it, so it has to be caught
    // first.
    LoadingView *loading = waitForScreen<LoadingView>();
    ASSERT_TRUE(loading);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !loading->loadingDetails->text().isEmpty(); }, WaitMs));
    screenshot(shotPrefix + u"-1-loading"_s);
    ASSERT_TRUE(waitForScreen<LoginView>());
    QWebEngineView *page = waitForPage(u"/web/oauth/login"_s);
    ASSERT_TRUE(page) << "the service's login page shows";
    screenshot(shotPrefix + u"-2-login"_s);
    submitTheLoginPage(login, password);
    // A tablet has its menu at the side, so its content navigator lands on another screen than a
    // phone's.
    if (mediator().isTablet())
        ASSERT_TRUE(waitForScreen<RecommendationsView>()) << "the login completes into the recommendations";
    else
        ASSERT_TRUE(waitForScreen<MainMenuView>()) << "the login completes into the main menu";
}

void EndToEnd::submitTheLoginPage(const QString &login, const QString &password)
{
    QWebEngineView *page = waitForPage(u"/web/oauth/login"_s);
    ASSERT_TRUE(page) << "the service's login page shows";
    // Both values are put between single quotes as they are, so they must hold no quote or
    // backslash. The two-argument arg() replaces both marks in one pass, so a "%2" inside the
    // login stays untouched. submit() sends the form without firing its submit event.
    runScript(page, u"document.querySelector('input[name=login]').value = '%1';"
                    u"document.querySelector('input[name=password]').value = '%2';"
                    u"document.querySelector('form').submit();"_s.arg(login, password));
}
