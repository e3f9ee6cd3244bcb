#include "views/ListMainMenuView.h"

#include "TabletScreens.h"
#include "support/AnsweringSecretStore.h"
#include "support/ErrorAlertChecks.h"
#include "support/PageScript.h"
#include "support/Wait.h"

#include "events/SystemErrorEvent.h"
#include "platform/HardwareKeys.h"
#include "platform/WebView.h"
#include "utils/ViewUtil.h"
#include "views/components/ErrorAlert.h"
#include "views/mediators/ListMainMenuMediator.h"
#include "webapis/services/ServiceStorage.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QWebEnginePage>

using namespace Qt::StringLiterals;

namespace {

// The order matters: it is the order of the rows, so an index into this list is also the row that
// tapRow() clicks.
const QStringList Streaming{ViewUtil::SEARCH_VIEW, ViewUtil::PEOPLE_VIEW, ViewUtil::BROWSE_VIEW,
                            ViewUtil::RECOMMENDATIONS_VIEW, ViewUtil::INSTANT_QUEUE_VIEW, ViewUtil::WATCHED_VIEW,
                            ViewUtil::UNAVAILABLE_INSTANT_QUEUE_VIEW};
// The same seven sections in the same relative order, with five disc sections placed among them.
// The disc queue comes in at row 5, which shifts the watched section from row 5 to row 6.
const QStringList WithDiscs{ViewUtil::SEARCH_VIEW, ViewUtil::PEOPLE_VIEW, ViewUtil::BROWSE_VIEW,
                            ViewUtil::RECOMMENDATIONS_VIEW, ViewUtil::INSTANT_QUEUE_VIEW, ViewUtil::DISC_QUEUE_VIEW,
                            ViewUtil::WATCHED_VIEW, ViewUtil::UNAVAILABLE_INSTANT_QUEUE_VIEW,
                            ViewUtil::UNAVAILABLE_DISC_QUEUE_VIEW, ViewUtil::AT_HOME_VIEW, ViewUtil::SHIPPED_VIEW,
                            ViewUtil::RETURNED_VIEW};

class ListMainMenuTest : public TabletScreens
{
protected:
    // Call it after open(). The assertions leave this helper and not the test, so a failure here
    // is followed by the rest of the test body.
    void push()
    {
        menu = screens->push<ListMainMenuView>();
        ASSERT_NE(menu, nullptr);
        mediator = mediatorOf<ListMainMenuMediator>(menu.data());
        ASSERT_NE(mediator, nullptr);
    }

    // Read from the entries the view was given and not from painted rows, so it also works for
    // rows that are scrolled out of sight. An empty result means the menu holds no sections.
    QStringList labels() const
    {
        QStringList result;
        for (const QVariant &entry : menu->entries())
            result << entry.toMap().value(u"label"_s).toString();
        return result;
    }
    void tapRow(int row)
    {
        // visualRect() answers in viewport coordinates, so the click must go to the viewport and
        // not to the list itself. A row that does not exist gives an invalid rectangle and stops
        // the tap.
        const QRect rect = menu->list->visualRect(menu->listModel->index(row, 0));
        ASSERT_TRUE(rect.isValid());
        QTest::mouseClick(menu->list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // True means the screen consumed the key; false leaves it to the application.
    bool keyDown(HardwareKeys::Key key) { return screens->hardwareKeys.deliver(key, HardwareKeys::Phase::Down); }

    // The page's answer to a script, or an invalid value when none comes.
    QVariant evaluate(const QString &script)
    {
        return runPageScript(mediator->webView()->widget()->page(), script).value_or(QVariant());
    }
    // The advertisement page has loaded in the banner.
    bool adLoaded()
    {
        // Portrait has no web view, and evaluate() would dereference null.
        if (!mediator->webView())
            return false;
        // State and address are compared as one string, for example "complete " followed by the
        // address. An initial blank page can also report complete, so the state alone would end
        // the wait too early.
        const QString wanted = u"complete "_s + mediator->advertisementAddress().toString();
        return QTest::qWaitFor(
                [&] { return evaluate(u"document.readyState + ' ' + location.href"_s).toString() == wanted; }, WaitMs);
    }
    // The centre of the advertisement's link, in the web view's own coordinates.
    QPoint promoLinkCentre()
    {
        // The scroll comes first because getBoundingClientRect() is relative to the visible part
        // of the page. The rectangle travels as JSON text. If the script gives no answer, the
        // object is empty, each number reads as 0 and the result is the null point, which callers
        // must check before clicking.
        const QJsonObject rect = QJsonDocument::fromJson(
                evaluate(u"document.getElementById('promo').scrollIntoView();"
                         "JSON.stringify(document.getElementById('promo').getBoundingClientRect())"_s)
                        .toString().toUtf8()).object();
        return QPoint(int(rect.value(u"left"_s).toDouble() + rect.value(u"width"_s).toDouble() / 2),
                      int(rect.value(u"top"_s).toDouble() + rect.value(u"height"_s).toDouble() / 2));
    }
    QRect holderInWindow() const
    {
        // The web view is a child of the window, not of the holder, so the two can be compared
        // only in window coordinates.
        return QRect(menu->adHolder->mapTo(menu->window(), QPoint(0, 0)), menu->adHolder->size());
    }

    QPointer<ListMainMenuView> menu;
    QPointer<ListMainMenuMediator> mediator;
};

// A real sign-in through the stand-in: the list follows the session's subscriber as loading
// completes, and loses the disc sections with the subscriber at logout.
TEST_F(ListMainMenuTest, EntriesFollowTheSignedInAccount)
{
    struct Case
    {
        const char *login;
        const char *password;
        QStringList signedIn;
    };
    const QList<Case> cases{
        {"avery", "lantern-41", WithDiscs},
        {"riley", "meadow-0", Streaming},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.login);
        ASSERT_TRUE(standIn->reset());
        openStorage();
        // Signing in does not yet give the menu a subscriber: open() clears the application store,
        // and the session then starts without a user. That is why the streaming list is expected
        // at first for both accounts.
        ASSERT_TRUE(signIn(QString::fromLatin1(c.login), QString::fromLatin1(c.password)));
        open(Portrait);
        push();
        EXPECT_EQ(labels(), Streaming) << "no subscriber held yet";
        EXPECT_EQ(pages, QStringList{ViewUtil::MAIN_MENU_VIEW});

        // This also selects row 0, which gives the selection check after the rebuild something to
        // lose.
        tapRow(0);
        ASSERT_EQ(moves.size(), 1) << "the list is usable before loading completes";
        // The subscriber arrives during loading. With discs the list grows from seven sections to
        // twelve; without them it keeps the same seven.
        session().startLoadingProcess();
        ASSERT_TRUE(QTest::qWaitFor([&] { return session().loadingComplete(); }, WaitMs));
        EXPECT_EQ(labels(), c.signedIn);
        EXPECT_TRUE(menu->list->selectionModel()->selectedIndexes().isEmpty()) << "the selection goes with a rebuild";

        session().logoutUser();
        EXPECT_TRUE(labels().isEmpty()) << "the sections left with the subscriber";
        EXPECT_EQ(moves.size(), 1) << "a rebuild is not a pick";
    }
}

TEST_F(ListMainMenuTest, NoSubscriberOrNoDiscsGiveTheSevenStreamingSections)
{
    // No subscriber and an allowance of 0 must look alike, and 3 brings the disc sections. The
    // trace shows -1 for no subscriber.
    for (const std::optional<int> discs : {std::optional<int>(), std::optional<int>(0), std::optional<int>(3)}) {
        SCOPED_TRACE(discs ? *discs : -1);
        open(Portrait, discs);
        push();
        EXPECT_EQ(labels(), discs.value_or(0) > 0 ? WithDiscs : Streaming);
        for (const QVariant &entry : menu->entries())
            EXPECT_TRUE(entry.toMap().value(u"icon"_s).toString().endsWith(u".svg"_s));
    }
}

TEST_F(ListMainMenuTest, APickMovesOnceToItsSectionAndTheButtonsAct)
{
    open(Portrait, 3);
    push();
    for (int row = 0; row < WithDiscs.size(); ++row) {
        SCOPED_TRACE(WithDiscs.at(row).toStdString());
        // Cleared for each row, so the count of one belongs to this tap and the second tap can be
        // seen to add nothing.
        moves.clear();
        tapRow(row);
        ASSERT_EQ(moves.size(), 1);
        EXPECT_EQ(moves.first().view, WithDiscs.at(row));
        EXPECT_FALSE(moves.first().data.isValid());
        EXPECT_EQ(moves.first().related, nullptr) << "a pick names no control";
        // A move follows a change of selection, so tapping the row that is already selected must
        // stay silent.
        tapRow(row);
        EXPECT_EQ(moves.size(), 1) << "the selected row again does nothing";
    }

    moves.clear();
    // The credits and logout buttons sit in the overlay, so it is opened before they are clicked.
    keyDown(HardwareKeys::Key::Menu);
    QTest::mouseClick(menu->creditsButton, Qt::LeftButton);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.first().view, ViewUtil::CREDITS_VIEW);

    QTest::mouseClick(menu->logoutButton, Qt::LeftButton);
    EXPECT_EQ(session().user(), nullptr);
    // The stored record has to go as well as the user in memory, because a session made later
    // reads its subscriber from this store.
    EXPECT_FALSE(screens->injector().get<KeyValueStore>().contains(AuthenticationModel::APPLICATION_USER));
    EXPECT_TRUE(labels().isEmpty());
    EXPECT_FALSE(menu->menuGroup->isVisible()) << "the overlay closed with the logout";
}

TEST_F(ListMainMenuTest, OverlayMenuTakesTheMenuKeyBackAndADrag)
{
    open(Portrait);
    push();
    EXPECT_EQ(mediator->webView(), nullptr) << "no advertisement in portrait";
    EXPECT_FALSE(menu->menuGroup->isVisible());
    // The same key is left alone while the overlay is closed and consumed while it is open, so
    // Back first closes the overlay and changes screen only on a later press.
    EXPECT_FALSE(keyDown(HardwareKeys::Key::Back)) << "back is the application's while the menu is closed";

    keyDown(HardwareKeys::Key::Menu);
    EXPECT_TRUE(menu->menuGroup->isVisible());
    QTest::keyClick(menu, Qt::Key_F2);
    EXPECT_FALSE(menu->menuGroup->isVisible()) << "the desktop's menu key";

    keyDown(HardwareKeys::Key::Menu);
    EXPECT_TRUE(keyDown(HardwareKeys::Key::Back)) << "consumed: no screen changes";
    EXPECT_FALSE(menu->menuGroup->isVisible());
    EXPECT_FALSE(keyDown(HardwareKeys::Key::Back));

    keyDown(HardwareKeys::Key::Menu);
    // Below the last row, so the press picks nothing.
    QWidget *area = menu->list->viewport();
    // The drag starts 300 pixels above the bottom of the list and goes up 120 pixels in two steps
    // of 60. A row under the press would turn it into a pick, so the empty spot is asserted first.
    const QPoint start(40, area->height() - 300);
    ASSERT_FALSE(menu->list->indexAt(start).isValid());
    QTest::mousePress(area, Qt::LeftButton, {}, start);
    QTest::mouseMove(area, start - QPoint(0, 60));
    QTest::mouseMove(area, start - QPoint(0, 120));
    QTest::mouseRelease(area, Qt::LeftButton, {}, start - QPoint(0, 120));
    EXPECT_FALSE(menu->menuGroup->isVisible());
    // Neither the keys nor the drag may have picked a section.
    EXPECT_TRUE(moves.isEmpty());
    EXPECT_EQ(mediator->webView(), nullptr);
}

TEST_F(ListMainMenuTest, TimeErrorsShowInTheAlertUntilClosed)
{
    open(Portrait);
    push();
    // The expected text holds markup, so this also pins the message that the alert holds for a
    // clock fault.
    expectAlertShowsUntilClosed(*menu->errorContainer, screens->bus(), SystemErrorEvent::TIME_ERROR,
                                ServiceFault(u"f"_s, u"clock"_s), u"<b>The clock is off</b>"_s);
}

TEST_F(ListMainMenuTest, AdvertisementShowsInLandscapeOnlyAtTheHolder)
{
    // The density given here decides the page: 240 leads to the address ending in 240dpi.html
    // below.
    open({u"--size"_s, u"1280x800"_s, u"--density"_s, u"240"_s});
    push();
    EXPECT_EQ(mediator->advertisementAddress(),
              QUrl(configuration.value(Configuration::MakerBase) + u"/vandry/android/240dpi.html"_s));
    ASSERT_NE(mediator->webView(), nullptr);
    EXPECT_TRUE(adLoaded()) << "the stand-in serves the page";
    EXPECT_TRUE(mediator->webView()->isAttached());
    EXPECT_EQ(menu->adHolder->height(), ListMainMenuView::AdHolderHeight);
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the first row below
    // the list, where the holder must begin without a gap or overlap.
    EXPECT_EQ(menu->list->geometry().bottom() + 1, menu->adHolder->geometry().top());
    EXPECT_TRUE(QTest::qWaitFor([&] { return mediator->webView()->viewport() == holderInWindow(); }, WaitMs));
    EXPECT_EQ(mediator->webView()->widget()->parentWidget(), menu->window());

    // Turning to portrait is done by resizing. The new state comes with later events, so it is
    // awaited before the web view is checked.
    screens->window.resize(800, 1280);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->currentState() == ScreenView::PORTRAIT; }, WaitMs));
    EXPECT_EQ(mediator->webView(), nullptr) << "destroyed in portrait";
    EXPECT_FALSE(menu->adHolder->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->list->geometry().bottom() + 1 == menu->content()->height(); }, WaitMs))
            << "the list reaches the bottom";

    screens->window.resize(1280, 800);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->currentState() == ScreenView::LANDSCAPE; }, WaitMs));
    // The portrait turn destroyed the earlier web view, so this one is new and has to load its
    // page again.
    ASSERT_NE(mediator->webView(), nullptr);
    EXPECT_TRUE(adLoaded());
    EXPECT_TRUE(QTest::qWaitFor([&] { return mediator->webView()->viewport() == holderInWindow(); }, WaitMs));

    // A desktop window resized within landscape moves the holder; the banner goes with it.
    const QRect before = holderInWindow();
    screens->window.resize(1280, 720);
    screens->navigator.resize(1280, 720);
    // Wait for the holder to move first. Otherwise the next check could pass at once, with holder
    // and banner both still at their old place.
    EXPECT_TRUE(QTest::qWaitFor([&] { return holderInWindow() != before; }, WaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return mediator->webView()->viewport() == holderInWindow(); }, WaitMs));
}

TEST_F(ListMainMenuTest, APickHidesTheAdvertisementUntilTheMenuIsToggled)
{
    open(Landscape);
    push();
    ASSERT_TRUE(adLoaded());
    // Starts as true so that the check fails if the callback never runs. onMove is called while
    // the move is being dispatched, which shows that the banner was detached before the move went
    // out and not after.
    bool attachedAtMove = true;
    onMove = [&] { attachedAtMove = mediator->webView()->isAttached(); };
    tapRow(2);
    ASSERT_EQ(moves.size(), 1);
    EXPECT_FALSE(attachedAtMove) << "hidden before the move";
    EXPECT_FALSE(mediator->webView()->isAttached());

    // The pick has already detached the banner, so opening the menu changes nothing. Closing it
    // with the second press is what brings the banner back.
    keyDown(HardwareKeys::Key::Menu);
    EXPECT_FALSE(mediator->webView()->isAttached()) << "the open menu covers it";
    keyDown(HardwareKeys::Key::Menu);
    EXPECT_TRUE(mediator->webView()->isAttached());
    EXPECT_TRUE(QTest::qWaitFor([&] { return mediator->webView()->viewport() == holderInWindow(); }, WaitMs));

    // Another open and close leaves the menu shut with its banner showing. The third press opens
    // it again for the credits button, whose move must also find the banner detached.
    keyDown(HardwareKeys::Key::Menu);
    keyDown(HardwareKeys::Key::Menu);
    attachedAtMove = true;
    keyDown(HardwareKeys::Key::Menu);
    QTest::mouseClick(menu->creditsButton, Qt::LeftButton);
    EXPECT_FALSE(attachedAtMove);
}

TEST_F(ListMainMenuTest, OnlyALinkAPersonClicksLeavesTheAdvertisement)
{
    open({u"--size"_s, u"1280x800"_s, u"--density"_s, u"160"_s});
    push();
    ASSERT_TRUE(adLoaded());
    WebView *web = mediator->webView();
    const QUrl promo(configuration.value(Configuration::MakerBase) + u"/promo/tablet-160.html"_s);

    // A null point means the page gave no rectangle, and a point outside the widget would click
    // nothing, so both are ruled out before the click.
    const QPoint link = promoLinkCentre();
    ASSERT_FALSE(link.isNull());
    ASSERT_TRUE(web->widget()->rect().contains(link)) << link.x() << "," << link.y();
    // Created before the click, so that a reload finishing while the address is awaited is still
    // counted.
    QSignalSpy reloaded(web, &WebView::loadFinished);
    // A web view hands input to an inner child widget, reached through focusProxy(); a click sent
    // to the outer widget would not reach the page.
    QTest::mouseClick(web->widget()->focusProxy(), Qt::LeftButton, {}, link);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screens->urlOpener.opened.isEmpty(); }, WaitMs));
    EXPECT_EQ(screens->urlOpener.opened, QList<QUrl>{promo});
    EXPECT_TRUE(reloaded.wait(WaitMs)) << "the banner shows its page again";
    EXPECT_EQ(web->url(), mediator->advertisementAddress());
    EXPECT_TRUE(logContaining(u"/promo/"_s).isEmpty()) << "the link never loads in the banner";

    // A script moving the page is nobody's click: the browser is not asked, and the banner stays.
    QSignalSpy locations(web, &WebView::locationChanging);
    web->widget()->page()->runJavaScript(u"location.href = '%1'"_s.arg(promo.toString()));
    ASSERT_TRUE(locations.wait(WaitMs));
    EXPECT_EQ(locations.first().first().toUrl(), promo);
    // Nothing signals that a load did not happen, so this polls for 2000 ms and passes when the
    // time runs out with no matching log entry.
    EXPECT_FALSE(QTest::qWaitFor([&] { return !logContaining(u"/promo/"_s).isEmpty(); }, 2000))
            << "the script's address loads in the banner";
    // Still the one address from the click above.
    EXPECT_EQ(screens->urlOpener.opened.size(), 1);
    EXPECT_EQ(web->url(), mediator->advertisementAddress());
}

TEST_F(ListMainMenuTest, ALinkTheDesktopCannotOpenIsNamedInTheAlert)
{
    open({u"--size"_s, u"1280x800"_s, u"--density"_s, u"160"_s});
    push();
    ASSERT_TRUE(adLoaded());
    // Set after the banner has loaded, so the refusal concerns the link alone.
    screens->urlOpener.refuse = true;
    const QPoint link = promoLinkCentre();
    ASSERT_FALSE(link.isNull());
    QTest::mouseClick(mediator->webView()->widget()->focusProxy(), Qt::LeftButton, {}, link);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->errorContainer->isVisible(); }, WaitMs));
    const QString promo = configuration.value(Configuration::MakerBase) + u"/promo/tablet-160.html"_s;
    EXPECT_EQ(menu->errorContainer->message(),
              u"The address could not be opened; this desktop has nothing set up to open it: "_s + promo);
}

// A keyring that refuses the sign-in's secret: the side menu says so when it comes up.
class ListMainMenuWithRefusingKeyring : public ListMainMenuTest
{
protected:
    // Swaps in a store that answers with Failed, which makes keeping the sign-in fail without a
    // real keyring.
    std::shared_ptr<SecretStore> createSecretStore() const override
    {
        return std::make_shared<AnsweringSecretStore>(SecretStore::Result::Failed);
    }
};

TEST_F(ListMainMenuWithRefusingKeyring, ASignInNotKeptIsSaidWhenTheMenuComesUp)
{
    open(Portrait);
    session().startLoadingProcess();
    // One shared instance, so the values set here are the ones that persistAuthorization() tries
    // to keep.
    ServiceStorage &storage = ServiceStorage::getInstance();
    storage.setUserId(u"u1"_s);
    storage.setToken(u"token-key"_s);
    storage.setTokenSecret(u"token-secret"_s);
    storage.persistAuthorization();
    // Gives the event loop time to deliver the store's answer. The failure then comes before the
    // menu exists, so push() must show a message about something that has already happened.
    QTest::qWait(50);
    push();
    EXPECT_TRUE(menu->errorContainer->isVisible());
    EXPECT_TRUE(menu->errorContainer->message().startsWith(u"The sign-in will not be remembered after this run"_s))
            << menu->errorContainer->message().toStdString();
}

} // namespace
