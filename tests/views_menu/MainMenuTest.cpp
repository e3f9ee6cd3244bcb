#include "events/ModelUpdateEvent.h"
#include "events/MoveToViewEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "models/AuthenticationModel.h"
#include "platform/KeyValueStore.h"
#include "platform/WebView.h"
#include "platform/WebViewSource.h"
#include "support/AnsweringSecretStore.h"
#include "support/PageScript.h"
#include "support/ScreenFixture.h"
#include "support/StandInServices.h"
#include "support/Wait.h"
#include "utils/ViewUtil.h"
#include "views/MainMenuView.h"
#include "views/components/ErrorAlert.h"
#include "views/skins/Theme.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/vo/NetflixUser.h"
#include "webapis/vo/ServiceFault.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The loaders' timeout: the stand-in answers well within it.
constexpr int WebTimeoutMs = 20000;

// The main menu on a phone whose session holds a subscriber with the given number of discs (none:
// no subscriber), with what it sends on the bus recorded.
class Phone
{
public:
    // The order matters: the account is stored first, the listeners are added next and the screen
    // is pushed last. A listener added after the push would miss the page view that goes out while
    // the screen is registered.
    explicit Phone(std::optional<int> discs, const QStringList &arguments = {}) : fixture(arguments)
    {
        KeyValueStore &store = fixture.injector().get<KeyValueStore>();
        if (discs) {
            NetflixUser user;
            user.userId = u"u1"_s;
            user.accountMaxNumberOfDiscs = *discs;
            store.setValue(AuthenticationModel::APPLICATION_USER, user.toRecord());
        } else {
            // Removing the key makes the case without a subscriber independent of what the store
            // held before.
            store.remove(AuthenticationModel::APPLICATION_USER);
        }
        EventDispatcher &bus = fixture.bus();
        // Registered under this object as owner, which lets the destructor take the three
        // listeners off in one call.
        bus.addEventListener(MoveToViewEvent::MOVE_TO_VIEW, this, [this](const Event &event) {
            const auto &move = static_cast<const MoveToViewEvent &>(event);
            // A move with a payload is recorded under a longer name, for example "Browse (with
            // data)", so a test comparing with "Browse" fails if the menu starts to pass data
            // along.
            const bool bare = !move.data().isValid() && !move.relatedObject();
            acts << move.view() + (bare ? QString() : u" (with data)"_s);
            // Sampled inside the handler, while the move is being dispatched. Looking after the
            // tap could not tell whether the advertisement was hidden before the move or after it.
            adShownWhenActing << advertisementShown();
        });
        bus.addEventListener(ModelUpdateEvent::LOGOUT_COMPLETE, this, [this](const Event &) {
            acts << u"logout"_s;
            adShownWhenActing << advertisementShown();
        });
        bus.addEventListener(TrackEvent::PAGE, this, [this](const Event &event) {
            pages << static_cast<const TrackEvent &>(event).category();
        });
        view = fixture.push<MainMenuView>();
    }
    // The listeners capture this object, so they must be gone before its members are. The body of
    // a destructor runs while the fixture and its bus still exist.
    ~Phone() { fixture.bus().removeAllEventListeners(this); }

    AuthenticationModel &session() { return fixture.injector().get<AuthenticationModel>(); }
    QList<QWebEngineView *> webViews() const
    {
        // The search stops at the window's direct children, where the advertisement's view is
        // placed; web views nested deeper are not counted.
        return fixture.window.findChildren<QWebEngineView *>(Qt::FindDirectChildrenOnly);
    }
    // Gives null for no web view and also for two or more, so a duplicate fails the tests just as
    // a missing one does.
    QWebEngineView *ad() const
    {
        const auto views = webViews();
        return views.size() == 1 ? views.first() : nullptr;
    }
    // Uses isHidden() because it reports the view's own hidden state, whereas isVisible() would
    // also depend on the window and the parents being shown.
    bool advertisementShown() const { return ad() && !ad()->isHidden(); }
    QRect holderInWindow() const
    {
        // The holder's position is relative to its parent inside the menu, while the web view's
        // geometry is relative to the window. Mapping the corner makes the two rectangles
        // comparable.
        return QRect(view->adHolder->mapTo(&fixture.window, QPoint(0, 0)), view->adHolder->size());
    }
    void tap(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Delivers only the press. The result tells whether a handler took the key, which the tests
    // use to see who owns a back.
    bool key(HardwareKeys::Key key) { return fixture.hardwareKeys.deliver(key, HardwareKeys::Phase::Down); }
    bool menuOpen() const { return view->menuGroup->isVisible(); }
    // Moves across the grid from the middle of a tile to the next one, as a finger would.
    void dragGrid()
    {
        // On a tile 100 pixels wide the pointer goes from x 49 over 99 to 149. The release lies
        // outside the pressed button, so the button itself does not count it as a click.
        QToolButton *from = view->searchButton;
        const QPoint start = from->rect().center();
        const QPoint end = start + QPoint(from->width(), 0);
        QTest::mousePress(from, Qt::LeftButton, {}, start);
        QTest::mouseMove(from, start + QPoint(from->width() / 2, 0));
        QTest::mouseMove(from, end);
        QTest::mouseRelease(from, Qt::LeftButton, {}, end);
    }

    ScreenFixture fixture;
    // Points at the screen pushed by the constructor. After a push and a pop the navigator holds
    // another menu, which this pointer does not follow.
    MainMenuView *view = nullptr;
    QStringList acts;
    // Runs parallel to acts, with one entry for each act, so a test that clears one list clears
    // the other when it compares both.
    QList<bool> adShownWhenActing;
    QStringList pages;
};

// Waits until value() equals wanted; a time-out reports what it still was.
template<class F, class T>
testing::AssertionResult becomes(F value, const T &wanted, int timeoutMs)
{
    // The event loop runs between the polls, so layouts, timers and page loads can progress. The
    // value is read again for the failure text, while the wanted value was fixed when the caller
    // made the call.
    if (QTest::qWaitFor([&] { return value() == wanted; }, timeoutMs))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "still " << testing::PrintToString(value()) << ", wanted "
                                       << testing::PrintToString(wanted);
}

// Calls back for every event of one type, whichever object of the application it reaches.
class EventWatch : public QObject
{
public:
    EventWatch(QEvent::Type type, std::function<void(QObject *)> seen) : _type(type), _seen(std::move(seen))
    {
        // Installed on the application object, the filter sees events before their receivers do. A
        // callback on a paint event therefore runs before that widget has painted.
        qApp->installEventFilter(this);
    }
    ~EventWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == _type)
            _seen(watched);
        // Returning false passes the event on, so watching changes nothing for the receiver.
        return false;
    }

private:
    const QEvent::Type _type;
    const std::function<void(QObject *)> _seen;
};

QVariant runScript(QWebEngineView *web, const QString &script)
{
    // A script without an answer yields an invalid QVariant. Its list is then empty and its string
    // blank, which the caller's assertions on size and validity catch.
    return runPageScript(web->page(), script).value_or(QVariant());
}

class MainMenuTest : public StandInServices
{
protected:
    MainMenuTest() : StandInServices({.loaderTimeoutMs = WebTimeoutMs}) {}

    static QString makerBase() { return Configuration::load(standIn->configPath()).value(Configuration::MakerBase); }
};

TEST_F(MainMenuTest, ScreenShowsTitleAndSendsItsPageView)
{
    Phone phone(3);
    ASSERT_NE(phone.view, nullptr);
    EXPECT_EQ(phone.view->title(), u"Vandry"_s);
    EXPECT_TRUE(phone.view->isActionBarVisible());
    // Exact equality of the list means one page view and no second one from the activation that
    // follows the registration.
    EXPECT_EQ(phone.pages, QStringList{u"Main Menu"_s});
    EXPECT_FALSE(phone.menuOpen());
    EXPECT_TRUE(phone.view->errorContainer->isHidden());
    for (QToolButton *button : phone.view->sectionButtons())
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
}

TEST_F(MainMenuTest, EachTapHidesTheAdvertisementThenMovesOrLogsOut)
{
    Phone phone(3);
    MainMenuView &v = *phone.view;
    ASSERT_NE(phone.session().user(), nullptr) << "the session read the subscriber from the store";
    struct Case
    {
        QAbstractButton *button;
        QString act;
        bool inMenu;
    };
    // Logout has to stay last. It ends the session, which disables the disc sections, and a tap on
    // one of those would then record nothing.
    const QList<Case> cases{
            {v.searchButton, u"Search Catalog"_s, false},
            {v.instantQueueButton, u"Instant Queue"_s, false},
            {v.discQueueButton, u"Disc Queue"_s, false},
            {v.atHomeButton, u"At Home"_s, false},
            {v.recommendationButton, u"Recommendations"_s, false},
            {v.shippedButton, u"Shipped"_s, false},
            {v.watchedButton, u"Watched"_s, false},
            {v.returnedButton, u"Returned"_s, false},
            {v.browseButton, u"Browse"_s, false},
            {v.unavailableDiscQueueButton, u"Unavailable Disc Queue"_s, false},
            {v.unavailableInstantQueueButton, u"Unavailable Instant Queue"_s, false},
            {v.personButton, u"People Search"_s, false},
            {v.creditsButton, u"Credits"_s, true},
            {v.logoutButton, u"logout"_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.act.toStdString());
        phone.acts.clear();
        phone.adShownWhenActing.clear();
        // Opening the overlay already hides the advertisement, so its being shown is a
        // precondition for the grid tiles only. Without that check the hidden state found after
        // the tap would prove nothing.
        if (c.inMenu) {
            ASSERT_TRUE(phone.key(HardwareKeys::Key::Menu));
            ASSERT_TRUE(phone.menuOpen());
        } else {
            ASSERT_TRUE(phone.advertisementShown());
        }
        phone.tap(c.button);
        EXPECT_EQ(phone.acts, QStringList{c.act}) << "a move carries the view name alone";
        EXPECT_EQ(phone.adShownWhenActing, QList<bool>{false});
        EXPECT_FALSE(phone.advertisementShown());
        // Both branches end with the menu closed and the advertisement back for the next case. A
        // tap inside the menu leaves it open, so one press closes it; after a grid tile one press
        // opens it and the second closes it.
        if (c.inMenu)
            phone.key(HardwareKeys::Key::Menu);
        else
            for (int i = 0; i < 2; ++i)
                phone.key(HardwareKeys::Key::Menu); // the menu key brings the advertisement back
    }
    EXPECT_EQ(phone.session().user(), nullptr);

    // Logged out, the menu stays and still works, without the disc sections.
    EXPECT_FALSE(v.discQueueButton->isEnabled());
    phone.acts.clear();
    // Both tiles are tapped before the one comparison, so the single recorded move shows that the
    // first works and that the disabled second sent nothing.
    phone.tap(v.searchButton);
    phone.tap(v.discQueueButton);
    EXPECT_EQ(phone.acts, QStringList{u"Search Catalog"_s});
}

TEST_F(MainMenuTest, DiscSectionsNeedAnAccountWithDiscs)
{
    struct Case
    {
        const char *what;
        // Zero and no value are different cases: zero stores a subscriber whose plan has no discs,
        // while an empty optional leaves no subscriber at all.
        std::optional<int> discs;
        bool discSections;
    };
    const QList<Case> cases{
            {"streaming only", 0, false},
            {"three discs", 3, true},
            {"no subscriber", std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Phone phone(c.discs);
        MainMenuView &v = *phone.view;
        const QList<QToolButton *> discButtons{v.discQueueButton, v.atHomeButton, v.shippedButton, v.returnedButton,
                                               v.unavailableDiscQueueButton};
        for (QToolButton *button : v.sectionButtons()) {
            // With zero discs the disc queue tile is expected disabled and the search tile
            // enabled. Tiles outside the disc list must be enabled in each of the three cases,
            // even without a subscriber.
            const bool wanted = discButtons.contains(button) ? c.discSections : true;
            EXPECT_EQ(button->isEnabled(), wanted) << button->objectName().toStdString();
            EXPECT_TRUE(button->isVisible()) << "disabled sections are still shown";
        }
        // Checks the effect as well as the flag: the tap must send its move when the section is
        // enabled and nothing when it is not.
        phone.tap(v.shippedButton);
        EXPECT_EQ(phone.acts, c.discSections ? QStringList{u"Shipped"_s} : QStringList{});
    }
}

TEST_F(MainMenuTest, MenuKeyBackAndDragsDriveTheOverlayMenu)
{
    Phone phone(3);
    // The key press below is sent to the window itself, so the window is brought on screen and
    // activated first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&phone.fixture.window));
    phone.fixture.window.activateWindow();
    ASSERT_TRUE(phone.advertisementShown());

    // A real key press: F2 is the desktop's menu key.
    QTest::keyClick(&phone.fixture.window, Qt::Key_F2);
    EXPECT_TRUE(phone.menuOpen());
    EXPECT_FALSE(phone.advertisementShown());
    EXPECT_TRUE(phone.key(HardwareKeys::Key::Menu));
    EXPECT_FALSE(phone.menuOpen());
    EXPECT_TRUE(phone.advertisementShown());
    // Visibility is checked at once, but the position may be set a little later, hence the polling
    // here.
    EXPECT_TRUE(becomes([&] { return phone.ad()->geometry(); }, phone.holderInWindow(), WaitMs));

    // Back is taken only while there is an open menu to close. The second back finds it closed and
    // must be reported as not handled, so that the application can act on it.
    phone.key(HardwareKeys::Key::Menu);
    EXPECT_TRUE(phone.key(HardwareKeys::Key::Back)) << "closing the menu takes the back";
    EXPECT_FALSE(phone.menuOpen());
    EXPECT_TRUE(phone.advertisementShown());
    EXPECT_FALSE(phone.key(HardwareKeys::Key::Back)) << "with the menu closed, back is the application's";
    EXPECT_FALSE(phone.menuOpen());
    EXPECT_FALSE(phone.fixture.hardwareKeys.deliver(HardwareKeys::Key::Menu, HardwareKeys::Phase::Up));
    EXPECT_FALSE(phone.menuOpen()) << "a key's release does not toggle again";

    phone.dragGrid();
    EXPECT_FALSE(phone.menuOpen()) << "a drag never opens the menu";
    // The same gesture is repeated with the menu open, where it has to close the menu and bring
    // the advertisement back without tapping a tile.
    phone.key(HardwareKeys::Key::Menu);
    phone.dragGrid();
    EXPECT_FALSE(phone.menuOpen());
    EXPECT_TRUE(phone.advertisementShown());
    EXPECT_TRUE(phone.acts.isEmpty()) << "a drag is not a tap";
    EXPECT_EQ(phone.fixture.exits, 0);
}

TEST_F(MainMenuTest, GridHasSixColumnsInLandscapeAndThreeInPortrait)
{
    // Collects the index of each tile whose y differs from that of the tile before it. Tiles at y
    // 0, 0, 0, 80, 80, 80 give 0 and 3, so the gaps between the entries are the column counts.
    const auto rowStarts = [](MainMenuView &view) {
        QList<int> starts;
        const QList<QToolButton *> buttons = view.sectionButtons();
        for (int i = 0; i < buttons.size(); ++i)
            if (i == 0 || buttons.at(i)->y() != buttons.at(i - 1)->y())
                starts << i;
        return starts;
    };
    Phone portrait(3);
    EXPECT_EQ(portrait.view->currentState(), u"portrait"_s);
    EXPECT_TRUE(becomes([&] { return rowStarts(*portrait.view); }, (QList<int>{0, 3, 6, 9}), WaitMs));

    Phone landscape(3, {u"--size"_s, u"800x480"_s});
    MainMenuView &v = *landscape.view;
    EXPECT_EQ(v.currentState(), u"landscape"_s);
    EXPECT_TRUE(becomes([&] { return rowStarts(v); }, (QList<int>{0, 6}), WaitMs));
    EXPECT_EQ(v.buttonsGroup->mapTo(&landscape.fixture.window, QPoint(0, 0)).x(), 0);
    EXPECT_EQ(v.buttonsGroup->width(), 800) << "from the left edge to the right edge";

    // A rotation lays the grid out again and moves the advertisement along with its holder.
    ScreenFixture &f = portrait.fixture;
    // The advertisement must first sit on its holder. Otherwise a late first placing could pass
    // for the move that the rotation should cause.
    ASSERT_TRUE(QTest::qWaitFor([&] { return portrait.ad()->geometry() == portrait.holderInWindow(); }, WaitMs));
    const QRect before = portrait.holderInWindow();
    // The window and the navigator are both given the new size, and the state is read straight
    // afterwards, so the switch to landscape may not wait for the event loop.
    f.window.resize(800, 480);
    f.navigator.resize(800, 480);
    EXPECT_EQ(portrait.view->currentState(), u"landscape"_s);
    EXPECT_TRUE(becomes([&] { return rowStarts(*portrait.view); }, (QList<int>{0, 6}), WaitMs));
    // If the holder had not moved, an advertisement left in its old place would pass the next
    // check.
    ASSERT_NE(portrait.holderInWindow(), before);
    // The wanted rectangle is taken once, when the call is made. Waiting for the new rows
    // beforehand lets the holder reach its final place first.
    EXPECT_TRUE(becomes([&] { return portrait.ad()->geometry(); }, portrait.holderInWindow(), WaitMs));
}

TEST_F(MainMenuTest, TheAdvertisementFollowsItsHolderWithinOneOrientation)
{
    Phone phone(3);
    ScreenFixture &f = phone.fixture;
    // The web view may be missing at first, and an empty rectangle stands for that until it
    // appears.
    ASSERT_TRUE(becomes([&] { return phone.ad() ? phone.ad()->geometry() : QRect(); }, phone.holderInWindow(), WaitMs));
    QTest::qWait(100); // the placings the screen's start asked for are done
    const QRect before = phone.holderInWindow();
    // At 480 by 1000 the screen is still taller than wide, so the state stays portrait. The
    // advertisement has to follow the holder's own move, without a change of orientation to prompt
    // it.
    f.window.resize(480, 1000);
    f.navigator.resize(480, 1000);
    EXPECT_EQ(phone.view->currentState(), u"portrait"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return phone.holderInWindow() != before; }, WaitMs));
    EXPECT_TRUE(becomes([&] { return phone.ad()->geometry(); }, phone.holderInWindow(), WaitMs));
    const QRect lowest = phone.view->sectionButtons().last()->geometry();
    // The tile's geometry is relative to its parent, so only its size is used and its corner is
    // mapped to the window, where the advertisement's rectangle lives.
    const QRect buttons(phone.view->sectionButtons().last()->mapTo(&f.window, QPoint(0, 0)), lowest.size());
    EXPECT_FALSE(phone.ad()->geometry().intersects(buttons)) << "the section buttons stay uncovered";
}

TEST_F(MainMenuTest, AdvertisementPageForTheDensityIsDrawnOverTheHolder)
{
    struct Case
    {
        QStringList arguments;
        QString page;
        int holderHeight;
    };
    // The holder grows in proportion to the density: 50 pixels at 160, 50 * 240 / 160 = 75 at 240
    // and 50 * 320 / 160 = 100 at 320. The page's name carries the same density.
    const QList<Case> cases{
            {{}, u"160dpi-adsense.html"_s, 50},
            {{u"--density"_s, u"240"_s}, u"240dpi-adsense.html"_s, 75},
            {{u"--density"_s, u"320"_s, u"--size"_s, u"800x1280"_s}, u"320dpi-adsense.html"_s, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        Phone phone(3, c.arguments);
        QWebEngineView *ad = phone.ad();
        ASSERT_NE(ad, nullptr);
        EXPECT_TRUE(becomes([&] { return ad->url(); }, QUrl(makerBase() + u"/vandry/android/"_s + c.page), WaitMs));
        EXPECT_EQ(phone.view->adHolder->height(), c.holderHeight);
        EXPECT_TRUE(becomes([&] { return ad->geometry(); }, phone.holderInWindow(), WaitMs));
        // QRect::bottom() is y + height - 1, so a holder touching the lower edge of a window 800
        // pixels high reports 799.
        EXPECT_EQ(phone.holderInWindow().bottom(), phone.fixture.window.height() - 1) << "at the bottom";
        // The address can be set before the content has arrived; the title shows that the page
        // itself was loaded.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ad->title().startsWith(u"Vandry "_s); }, WaitMs));
    }

    // A screen still sliding in from the left: the banner starts at the window's edge.
    Phone phone(3);
    phone.view->move(-120, 0);
    // Activating the screen again places the advertisement while the view stands 120 pixels to the
    // left.
    Q_EMIT phone.fixture.navigator.viewActivated(phone.view);
    const QRect holder = phone.holderInWindow();
    ASSERT_LT(holder.x(), 0);
    // Only x is limited, to 0. The height above and the full size are still the holder's, so the
    // banner is shifted and not cut narrower.
    EXPECT_TRUE(becomes([&] { return phone.ad()->geometry(); }, QRect(QPoint(0, holder.y()), holder.size()), WaitMs));
}

// After a start the menu's first frame goes out before its banner's web view is made; the banner
// then comes over the holder, or waits behind a menu opened meanwhile. Later banners come at once.
TEST_F(MainMenuTest, AfterAStartTheBannerComesOnceTheMenuHasPainted)
{
    for (const bool menuOpenedFirst : {false, true}) {
        SCOPED_TRACE(menuOpenedFirst ? "menu opened before the paint" : "straight");
        ScreenFixture fixture;
        WebViewSource &source = fixture.injector().get<WebViewSource>();
        // The hold must be in place before the push, since the menu asks for its web view while it
        // is being set up.
        source.holdUntilPainted();
        // Stays empty until the menu paints, which keeps "never painted" apart from "painted with
        // no web view yet"; only the second equals the expected 0.
        std::optional<qsizetype> webViewsAtFirstPaint;
        EventWatch paints(QEvent::Paint, [&](QObject *watched) {
            // Paint events of other widgets are ignored, and only the menu's first one is counted.
            // The search covers the whole window, so a web view at a deeper level would show up as
            // well.
            if (!webViewsAtFirstPaint && qobject_cast<MainMenuView *>(watched))
                webViewsAtFirstPaint = fixture.window.findChildren<QWebEngineView *>().size();
        });
        MainMenuView *view = fixture.push<MainMenuView>();
        ASSERT_TRUE(view);
        if (menuOpenedFirst)
            fixture.hardwareKeys.deliver(HardwareKeys::Key::Menu, HardwareKeys::Phase::Down);
        const auto webViews = [&] { return fixture.window.findChildren<QWebEngineView *>(Qt::FindDirectChildrenOnly); };
        ASSERT_TRUE(QTest::qWaitFor([&] { return webViews().size() == 1; }, WaitMs));
        EXPECT_EQ(webViewsAtFirstPaint, std::optional<qsizetype>(0));
        EXPECT_FALSE(source.isHeld());
        QWebEngineView *ad = webViews().first();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ad->url().path().endsWith(u"dpi-adsense.html"_s); }, WaitMs));
        const QRect holder(view->adHolder->mapTo(&fixture.window, QPoint(0, 0)), view->adHolder->size());
        if (menuOpenedFirst) {
            EXPECT_TRUE(ad->isHidden()) << "the open menu covers the holder";
            fixture.hardwareKeys.deliver(HardwareKeys::Key::Menu, HardwareKeys::Phase::Down);
        }
        EXPECT_FALSE(ad->isHidden());
        EXPECT_TRUE(becomes([&] { return ad->geometry(); }, holder, WaitMs));

        // A screen pushed over the menu and gone again: the new menu's banner does not wait.
        fixture.navigator.push([](const QVariant &) { return new QWidget; }, {}, ViewNavigator::Transition::Instant);
        fixture.navigator.pop(ViewNavigator::Transition::Instant);
        // Read without waiting, because a banner that waited for a paint again would not be there
        // yet. The count of one also shows that the first menu's web view has gone.
        EXPECT_EQ(webViews().size(), 1);
    }
}

TEST_F(MainMenuTest, LinkAPersonClicksOpensInTheBrowserAndTheBannerStays)
{
    Phone phone(3);
    QWebEngineView *ad = phone.ad();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ad->title().startsWith(u"Vandry "_s); }, WaitMs));
    const QUrl home = ad->url();
    // The click below is aimed at a point inside the view, so the view has to be in its final
    // place and size first.
    EXPECT_TRUE(becomes([&] { return ad->geometry(); }, phone.holderInWindow(), WaitMs));

    // The page is taller than the banner; a person scrolls to the link first.
    const QVariantList box = runScript(ad, u"(() => { const a = document.getElementById('promo'); "
                                            "a.scrollIntoView({block: 'center'}); const r = a.getBoundingClientRect(); "
                                            "return [r.left, r.top, r.width, r.height]; })()"_s)
                                     .toList();
    ASSERT_EQ(box.size(), 4);
    // The centre is the start plus half the extent: left 10 and width 100 give x 60.
    const QPoint middle(int(box[0].toDouble() + box[2].toDouble() / 2), int(box[1].toDouble() + box[3].toDouble() / 2));
    ASSERT_TRUE(ad->rect().contains(middle)) << "the link lies inside the banner";
    const QUrl promo(runScript(ad, u"document.getElementById('promo').href"_s).toString());
    ASSERT_TRUE(promo.isValid());

    // Watching starts before the click, so a reload that finishes quickly is not missed.
    QSignalSpy reloaded(ad->page(), &QWebEnginePage::loadFinished);
    // Qt WebEngine takes its input in an inner widget that the view names as its focus proxy. A
    // mouse event sent to the view itself would not reach the page.
    QWidget *input = ad->focusProxy();
    ASSERT_NE(input, nullptr);
    QTest::mouseClick(input, Qt::LeftButton, {}, middle);
    EXPECT_TRUE(becomes([&] { return phone.fixture.urlOpener.opened; }, QList<QUrl>{promo}, WaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reloaded.isEmpty(); }, WaitMs)) << "the advertisement is loaded again";
    EXPECT_EQ(ad->url(), home);
    EXPECT_EQ(phone.webViews().size(), 1);
    EXPECT_TRUE(phone.acts.isEmpty());

    // A script moving the page is nobody's click: nothing opens, and the banner stays where it is.
    auto *web = qobject_cast<WebView *>(ad->page()->profile()->parent());
    ASSERT_TRUE(web);
    QSignalSpy asked(web, &WebView::locationChanging);
    runScript(ad, u"location.href = '%1'; true"_s.arg(promo.toString()));
    // Without proof that the move was requested, an unchanged address could simply mean that the
    // script had done nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, WaitMs)) << "the move was asked for";
    EXPECT_EQ(asked.first().first().toUrl(), promo);
    // Here the wait is meant to run out: the address gets two seconds to change, and success is
    // that it does not.
    EXPECT_FALSE(QTest::qWaitFor([&] { return ad->url() != home; }, 2000)) << "the banner left its page";
    EXPECT_EQ(phone.fixture.urlOpener.opened, QList<QUrl>{promo});
}

TEST_F(MainMenuTest, SetUpHappensOnceWhateverTheActivationsAndTearDownUndoesIt)
{
    Phone phone(3);
    MainMenuView *view = phone.view;
    ViewNavigator &navigator = phone.fixture.navigator;
    // The push registered the screen and then activated it: two set-ups.
    Q_EMIT navigator.viewActivated(view);
    EXPECT_EQ(phone.webViews().size(), 1) << "at most one web view";
    phone.tap(view->watchedButton);
    EXPECT_EQ(phone.acts, QStringList{u"Watched"_s}) << "one handler per button";
    // A second key handler would open the menu and close it again within one press, so an open
    // menu proves there is just one. Likewise a doubled button handler would have recorded
    // "Watched" twice.
    EXPECT_TRUE(phone.key(HardwareKeys::Key::Menu));
    EXPECT_TRUE(phone.menuOpen()) << "one key handler";
    phone.key(HardwareKeys::Key::Menu);

    // Only the signal is sent, so the view still exists and can be tapped, which shows that its
    // handlers are really disconnected.
    Q_EMIT navigator.viewDeactivated(view);
    EXPECT_TRUE(phone.webViews().isEmpty()) << "the advertisement goes with the activation";
    phone.acts.clear();
    phone.tap(view->watchedButton);
    EXPECT_FALSE(phone.key(HardwareKeys::Key::Menu));
    phone.fixture.bus().dispatchEvent(SystemErrorEvent(SystemErrorEvent::TIME_ERROR, ServiceFault(u"c"_s, u"s"_s)));
    EXPECT_TRUE(phone.acts.isEmpty());
    EXPECT_FALSE(phone.menuOpen());
    EXPECT_TRUE(view->errorContainer->isHidden());

    // Set-up reads the account again.
    phone.session().logoutUser();
    Q_EMIT navigator.viewActivated(view);
    EXPECT_EQ(phone.webViews().size(), 1);
    EXPECT_FALSE(view->discQueueButton->isEnabled());
    // The Phone's own listeners stay on through a deactivation, so anything the logout recorded is
    // dropped before the next tap.
    phone.acts.clear();
    phone.tap(view->watchedButton);
    EXPECT_EQ(phone.acts, QStringList{u"Watched"_s});
    EXPECT_EQ(phone.pages, QStringList{u"Main Menu"_s}) << "the page view belongs to the registration";

    // A screen pushed over the menu ends it; a back makes a new one with its own advertisement.
    navigator.push([](const QVariant &) { return new QWidget; }, {}, ViewNavigator::Transition::Instant);
    EXPECT_TRUE(phone.webViews().isEmpty());
    navigator.pop(ViewNavigator::Transition::Instant);
    // The new menu is a different object, so it is asked from the navigator and not taken from the
    // Phone.
    auto *again = qobject_cast<MainMenuView *>(navigator.activeView());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(phone.webViews().size(), 1);
    EXPECT_EQ(phone.pages, (QStringList{u"Main Menu"_s, u"Main Menu"_s}));
}

TEST_F(MainMenuTest, TimeErrorShowsInTheAlertUntilItCloses)
{
    Phone phone(3);
    MainMenuView &v = *phone.view;
    phone.fixture.bus().dispatchEvent(SystemErrorEvent(SystemErrorEvent::AUTH_ERROR, ServiceFault(u"c"_s, u"s"_s)));
    EXPECT_TRUE(v.errorContainer->isHidden()) << "only the clock's fault is the menu's";

    // The text contains markup on purpose. The message must come through unchanged and the label
    // must use plain text, or the tags would be rendered instead of shown.
    phone.fixture.bus().dispatchEvent(SystemErrorEvent(SystemErrorEvent::TIME_ERROR,
                                                       ServiceFault(u"clock"_s, u"skewed"_s), u"<b>Set the clock</b>"_s));
    EXPECT_TRUE(v.errorContainer->isVisible());
    EXPECT_EQ(v.errorContainer->message(), u"<b>Set the clock</b>"_s);
    EXPECT_EQ(v.errorContainer->errorLabel()->textFormat(), Qt::PlainText);
    QTest::mouseClick(v.errorContainer->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(v.errorContainer->isHidden());
    // focusWidget() asks the window which child holds its focus, an answer that does not depend on
    // the window being the active one.
    EXPECT_EQ(phone.fixture.window.focusWidget(), &v) << "the screen takes the focus back";
}

// For a person to look at: build/screenshots/menu. The web page itself is drawn by the engine's
// compositor, so only the holder shows where it goes.
TEST_F(MainMenuTest, ScreenshotsOfThePhoneMenu)
{
    struct Shot
    {
        QString name;
        QStringList arguments;
        std::optional<int> discs;
        bool menuOpen;
    };
    const QList<Shot> shots{
            {u"portrait-160"_s, {}, 3, false},
            {u"portrait-240-streaming-only"_s, {u"--density"_s, u"240"_s, u"--size"_s, u"720x1280"_s}, 0, false},
            {u"landscape-160-menu-open"_s, {u"--size"_s, u"800x480"_s}, 3, true},
    };
    const QString folder = QStringLiteral(VANDRY_BINARY_DIR "/screenshots/menu");
    QDir().mkpath(folder);
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.name.toStdString());
        Phone phone(shot.discs, shot.arguments);
        phone.fixture.window.setStyleSheet(Theme::styleSheet());
        if (shot.menuOpen)
            phone.key(HardwareKeys::Key::Menu);
        QTest::qWait(50); // let the layout and the style sheet settle before the picture
        // The picture covers the view and its children. The advertisement belongs to the window,
        // so it is not part of it.
        const QImage image = phone.view->grab().toImage();
        const QString path = folder + u'/' + shot.name + u".png"_s;
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        QSet<QRgb> colours;
        // Every second pixel in both directions is enough: for 800 by 480 that is 400 * 240 =
        // 96,000 samples, a quarter of the image. A blank picture would yield a single colour and
        // fail the threshold of 20.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 20) << "pictures and captions were drawn";
    }
}

} // namespace

namespace {

// A keyring that refuses every secret.
class MainMenuWithRefusingKeyring : public MainMenuTest
{
protected:
    // Replaces the fixture's store with one that answers Failed, so that keeping a sign-in has to
    // end in the notice tested below.
    std::shared_ptr<SecretStore> createSecretStore() const override
    {
        return std::make_shared<AnsweringSecretStore>(SecretStore::Result::Failed);
    }

    // The three values are set first because persistAuthorization() takes no arguments and works
    // on what the storage holds at that moment.
    static void storeSignIn()
    {
        ServiceStorage &storage = ServiceStorage::getInstance();
        storage.setUserId(u"u1"_s);
        storage.setToken(u"token-key"_s);
        storage.setTokenSecret(u"token-secret"_s);
        storage.persistAuthorization();
    }
};

} // namespace

// The sign-in the keyring did not keep is said once in the menu's alert: at once while the menu
// shows, or when it shows next.
TEST_F(MainMenuWithRefusingKeyring, ASignInNotKeptIsSaidOnceInTheAlert)
{
    const QString said = u"The sign-in will not be remembered after this run: the desktop's keyring did not take it "
                         "(its password prompt may have been cancelled). The next start asks you to sign in again."_s;
    // Each round builds a new Phone and expects the notice again, so "once" holds for one Phone
    // and not for the whole process.
    for (const bool whileShown : {true, false}) {
        SCOPED_TRACE(whileShown);
        Phone phone(3);
        ErrorAlert *alert = phone.view->errorContainer;
        phone.session().startLoadingProcess();
        // An inactive menu has no handlers, so the refusal must be remembered until the next
        // activation instead of being shown now.
        if (!whileShown)
            Q_EMIT phone.fixture.navigator.viewDeactivated(phone.view);
        storeSignIn();
        // Gives the keyring's answer time to arrive. In the inactive round this makes the check
        // for a closed alert meaningful.
        QTest::qWait(50);
        if (!whileShown) {
            EXPECT_FALSE(alert->isVisible());
            Q_EMIT phone.fixture.navigator.viewActivated(phone.view);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return alert->isVisible(); }, WaitMs));
        EXPECT_EQ(alert->message(), said);

        QTest::mouseClick(alert->closeButton(), Qt::LeftButton);
        // A second refusal, followed by a deactivation and an activation, tries both ways to the
        // alert: the immediate one and the one on showing the menu. Neither may open it again.
        storeSignIn();
        QTest::qWait(50);
        Q_EMIT phone.fixture.navigator.viewDeactivated(phone.view);
        Q_EMIT phone.fixture.navigator.viewActivated(phone.view);
        EXPECT_FALSE(alert->isVisible()) << "said once";
    }
}
