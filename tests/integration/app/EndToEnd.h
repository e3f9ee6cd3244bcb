#pragma once

#include "support/StandInServices.h"

#include "app/Vandry.h"
#include "platform/Device.h"
#include "platform/ViewNavigator.h"
#include "support/RecordingUrlOpener.h"
#include "support/Wait.h"
#include "views/mediators/ApplicationMediator.h"

#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

class BrowseCategoryView;
class ListMainMenuView;
class QWebEngineView;

// The whole application as a person starts it, against the stand-in with the real keychain, in a
// window of the given size; screenshots go to the build folder.
class EndToEnd : public StandInServices
{
protected:
    EndToEnd();
    explicit EndToEnd(Settings settings);

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    void start(const QString &size);
    ApplicationMediator &mediator();

    template<class V>
    V *waitForScreen(int ms = WaitMs)
    {
        (void)QTest::qWaitFor(
                [&] {
                    ViewNavigator *content = mediator().contentNavigator();
                    return content && qobject_cast<V *>(content->activeView()) && !content->isTransitioning();
                },
                ms);
        return qobject_cast<V *>(mediator().contentNavigator()->activeView());
    }

    // The screen on top once its loading bar has gone; null when either takes too long.
    template<class V>
    V *settled()
    {
        V *screen = waitForScreen<V>();
        if (screen && !QTest::qWaitFor([screen] { return !screen->loadingbar->isVisible(); }, WaitMs))
            return nullptr;
        return screen;
    }
    // The genre browse screen on top once it shows the level titled so.
    BrowseCategoryView *level(const QString &title);
    // The tablet's side menu; null on a phone.
    ListMainMenuView *sideMenu();

    // The web view that a screen draws over the window, once its page has loaded.
    QWebEngineView *waitForPage(const QString &pathPart, int ms = WaitMs);
    static void runScript(QWebEngineView *view, const QString &script);
    // The window as it is now, into the build folder's screenshots.
    void screenshot(const QString &name);

    static int requestsContaining(const QString &pathPart);
    static QStringList pageViews();

    // Loading screen, the login page filled in and sent, the main menu (phone) or the
    // recommendations beside the side menu (tablet).
    void signInThroughThePage(const QString &login, const QString &password, const QString &shotPrefix);
    // The login page as it shows, filled in and sent.
    void submitTheLoginPage(const QString &login, const QString &password);

    RecordingUrlOpener urlOpener;
    std::unique_ptr<Device> device;
    std::unique_ptr<Vandry> app;
    int exits = 0;

private:
    static bool loaded(QWebEngineView *view);
};
