#include "integration/app/EndToEnd.h"

#include "views/LoginView.h"
#include "views/MainMenuView.h"
#include "views/components/ErrorAlert.h"
#include "views/windows/ConfirmExitWindow.h"
#include "webapis/services/ServiceStorage.h"
#include "support/Wait.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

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
    const int tokensBefore = requestsContaining(u"/api/oauth/request_token"_s);
    // The running application goes first and the storage is opened anew, so the second start can
    // only know the subscriber from what was stored.
    app.reset();
    openStorage();
    start(u"480x800"_s);
    ASSERT_TRUE(waitForScreen<MainMenuView>());
    EXPECT_EQ(requestsContaining(u"/api/oauth/request_token"_s), tokensBefore) << "no new sign-in";

    // Back on the last screen asks before leaving, in the application's colours.
    QTest::keyClick(mediator().contentNavigator()->activeView(), Qt::Key_Escape);
    ConfirmExitWindow *leave = app->findChild<ConfirmExitWindow *>();
    ASSERT_TRUE(leave && leave->isVisible());
    screenshot(u"phone-5-confirm-exit"_s);
    QTest::mouseClick(leave->noButton, Qt::LeftButton);
    EXPECT_FALSE(leave->isVisible());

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
    // The zero counts for something because the menu is already up and the instant queue was asked
    // for: the preloads did run.
    EXPECT_EQ(requestsContaining(u"/queues/disc"_s), 0) << "an account without discs is not asked for a disc queue";
    EXPECT_GT(requestsContaining(u"/queues/instant"_s), 0);
    screenshot(u"phone-landscape-3-main-menu"_s);
}

// A queue preload that fails after the sign-in leaves the subscriber a way on from the login screen.
TEST_F(EndToEnd, AFailedQueuePreloadOffersASecondSignIn)
{
    QString userId;
    // The fault's path holds the user id, not the login name. With no match the id stays empty and
    // the assertion below stops the test before a fault is set on a path no request uses.
    for (const QJsonValue &account : standIn->accounts())
        if (account[u"login"_s] == u"avery"_s)
            userId = account[u"user_id"_s].toString();
    ASSERT_FALSE(userId.isEmpty());
    ASSERT_TRUE(standIn->injectFault(u"/api/users/%1/queues/instant/available"_s.arg(userId), {{u"status"_s, 500}}));

    start(u"480x800"_s);
    LoginView *login = waitForScreen<LoginView>();
    ASSERT_TRUE(login);
    submitTheLoginPage(u"avery"_s, u"lantern-41"_s);
    // Only the button is waited for; the alert and its message are checked at once, so they must
    // be up by the time it shows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return login->signInAgainButton->isVisible(); }, WaitMs));
    EXPECT_TRUE(login->errorContainer->isVisible());
    EXPECT_FALSE(login->errorContainer->message().isEmpty());
    screenshot(u"phone-failed-preload"_s);

    QTest::mouseClick(login->signInAgainButton, Qt::LeftButton);
    submitTheLoginPage(u"avery"_s, u"lantern-41"_s);
    MainMenuView *menu = waitForScreen<MainMenuView>();
    ASSERT_TRUE(menu) << "the second sign-in gets through";
    EXPECT_TRUE(menu->discQueueButton->isEnabled());
    EXPECT_EQ(exits, 0);
}
