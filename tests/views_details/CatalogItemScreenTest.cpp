/*
 * Tests the title details screen on two levels: plain functions of the mediator and view are
 * called directly with hand-built values, while the fixture tests drive a real view through its
 * wiring. In the fixture, the commands that would fetch or change the title are unmapped, so a
 * request event still crosses the bus and is recorded, but nothing answers it. The test then plays
 * the answer itself by handing a title, and after it a title state, to the shared selected-title
 * model, and the view follows that model. Controls stay disabled until both answers have arrived,
 * so tests that click them must load the title first and the state second. Navigation is checked
 * through cloned move events, and tablet variants differ only in the size arguments given to the
 * fixture.
 */
#include "support/ScreenFixture.h"

#include "controllers/disc/InitialLoadDiscQueueCommand.h"
#include "controllers/instant/InitialLoadInstantQueueCommand.h"
#include "controllers/title/GetSimilarTitlesCommand.h"
#include "controllers/title/GetTitleByIdCommand.h"
#include "controllers/title/GetTitleStateCommand.h"
#include "controllers/title/SetTitleRatingCommand.h"
#include "events/ModelUpdateEvent.h"
#include "events/MoveToViewEvent.h"
#include "events/RequestDataEvent.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "models/AuthenticationModel.h"
#include "models/FilmographyModel.h"
#include "models/SelectedTitleModel.h"
#include "platform/KeyValueStore.h"
#include "views/CatalogItemView.h"
#include "views/components/ErrorAlert.h"
#include "views/components/ListItemModel.h"
#include "views/components/LoadingBar.h"
#include "views/mediators/CatalogItemMediator.h"
#include "views/renderers/IconItemRenderer.h"
#include "views/skins/Theme.h"
#include "webapis/vo/FormatAvailabilityVO.h"
#include "webapis/vo/NetflixUser.h"
#include "webapis/vo/PersonVO.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/TitleStateItemVO.h"
#include "webapis/vo/TitleStateVO.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Shared by the built titles and by the answers handed to the model, so an answer matches the
// title that is open.
const QString TitleUrl = u"http://api.test/catalog/titles/movies/70"_s;

// An empty own rating, 0 and -1 are distinct inputs, though none of them yields yellow stars; NAN
// stands for an absent average or prediction.
std::shared_ptr<RatingsItemVO> ratedTitle(double average, std::optional<int> own, double predicted)
{
    auto title = std::make_shared<RatingsItemVO>();
    title->netflixId() = TitleUrl;
    title->titleShort() = u"Lantern Bay"_s;
    title->titleRegular() = u"Lantern Bay: The Long Night"_s;
    title->averageRating() = average;
    title->userRating() = own;
    title->predictedRating() = predicted;
    return title;
}

// A details screen in a phone's window over the real wiring; the title's requests reach no
// network: the test answers them as the commands would.
class DetailsScreen : public ::testing::Test
{
protected:
    explicit DetailsScreen(const QStringList &arguments = {}) : screens(arguments)
    {
        // Cleared before anything else so that values stored by an earlier test cannot leak into
        // this one.
        screens.injector().get<KeyValueStore>().clear();
        // Unmapping removes the command but not the event, which still reaches the listeners
        // below. It has to happen before a view opens, because opening one already requests the
        // title data.
        screens.context.commandMap().unmapEvent<GetTitleByIdCommand, RequestDataEvent>(RequestDataEvent::GET_TITLE_DATA);
        screens.context.commandMap().unmapEvent<GetTitleStateCommand, RequestDataEvent>(
                RequestDataEvent::GET_TITLE_STATE_DATA);
        screens.context.commandMap().unmapEvent<GetSimilarTitlesCommand, RequestDataEvent>(
                RequestDataEvent::GET_TITLE_SIMILAR_DATA);
        // With no command to confirm a rating, a clicked star stays disabled until the test sends
        // the update itself.
        screens.context.commandMap().unmapEvent<SetTitleRatingCommand, SetDataEvent>(SetDataEvent::SET_TITLE_RATING);
        for (const QString &type : {RequestDataEvent::GET_TITLE_DATA, RequestDataEvent::GET_TITLE_STATE_DATA,
                                    RequestDataEvent::GET_TITLE_SIMILAR_DATA, TrackEvent::EVENT, TrackEvent::PAGE})
            screens.bus().addEventListener(type, this, [this](const Event &e) { sent << e.type(); });
        // The event is only lent for the length of the callback, so a clone is kept. The cast is
        // sound as long as this type string is dispatched with MoveToViewEvent objects only;
        // release() passes ownership on to the new pointer.
        screens.bus().addEventListener(MoveToViewEvent::MOVE_TO_VIEW, this, [this](const Event &e) {
            moves.push_back(std::unique_ptr<MoveToViewEvent>(static_cast<MoveToViewEvent *>(e.clone().release())));
        });
        auto user = std::make_shared<NetflixUser>();
        user->accountMaxNumberOfDiscs = 3;
        user->canDvdWatch = user->canInstantWatch = true;
        user->userId = u"u1"_s;
        // Signed in, without the preloads that would go to the network.
        screens.context.commandMap().unmapEvent<InitialLoadDiscQueueCommand, RequestDataEvent>(
                RequestDataEvent::INITIAL_LOAD_DISC_QUEUE_DATA);
        // Both preload commands must be gone before userReceived() runs below, since signing in is
        // what would set them off.
        screens.context.commandMap().unmapEvent<InitialLoadInstantQueueCommand, RequestDataEvent>(
                RequestDataEvent::INITIAL_LOAD_INSTANT_QUEUE_DATA);
        screens.injector().get<AuthenticationModel>().userReceived(user);
    }
    // The listeners capture this and write to sent and moves, which are destroyed before screens,
    // so they have to be detached while those members still exist.
    ~DetailsScreen() override { screens.bus().removeAllEventListeners(this); }

    SelectedTitleModel &model() { return screens.injector().get<SelectedTitleModel>(); }

    // Takes the base pointer type, so the variant holds a shared_ptr to CatalogItemVO even when
    // the caller passes a RatingsItemVO. The result of the exposure wait is dropped: a window that
    // is not exposed in time does not fail here, but in the visibility checks that follow.
    CatalogItemView *open(const std::shared_ptr<CatalogItemVO> &row)
    {
        screens.window.show();
        auto *view = screens.push<CatalogItemView>(QVariant::fromValue(row));
        (void)QTest::qWaitForWindowExposed(&screens.window);
        return view;
    }
    // The details arrive as the command hands them in.
    void loaded(const std::shared_ptr<RatingsItemVO> &title) { model().setModel(TitleUrl, title); }
    // The id is read from the model's current title, so a title must already be selected when this
    // is called.
    void stated(std::shared_ptr<TitleStateVO> state) { model().setTitleState(model().catalogItem()->netflixId(), state); }

    // Builds a fresh object on each call, with an empty rather than null list of state items. Only
    // the instant queue flag varies, which lets a test switch the instant captions while the disc
    // side stays the same.
    static std::shared_ptr<TitleStateVO> streamable(bool inInstantQueue)
    {
        auto state = std::make_shared<TitleStateVO>();
        state->isInstant = state->isInstantPlay = true;
        state->isInInstantQueue = inInstantQueue;
        state->isDisc = state->addToDisc = true;
        state->titleStates = makeSharedList<TitleStateItemVO>();
        return state;
    }

    ScreenFixture screens;
    // Event types in order of dispatch, duplicates kept, so tests can count how often something
    // was requested.
    QStringList sent;
    std::vector<std::unique_ptr<MoveToViewEvent>> moves;
};

// Icons have no equality operator, so pictures are compared by their pixels at a given size.
QImage imageOf(const QIcon &icon, const QSize &size)
{
    return icon.pixmap(size).toImage();
}

} // namespace

// Ratings round up, not to the nearest: 3.4 gives star 4, while a whole 3 stays at 3. The lowest
// star is 1, even for 0.4 or -1. NaN gives 0, for no star, and 5.1 gives -1 because no star lies
// at or above it.
TEST(CatalogItemRules, TheStarOfARatingIsTheSmallestWholeStarAtOrAboveIt)
{
    const struct
    {
        double rating;
        int star;
    } cases[] = {{std::nan(""), 0}, {-1, 1}, {0.4, 1}, {1, 1}, {3, 3}, {3.4, 4}, {4.6, 5}, {5, 5}, {5.1, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rating);
        EXPECT_EQ(CatalogItemMediator::starOf(c.rating), c.star);
    }
}

TEST(CatalogItemRules, TheDetailsTextHasItsFourLines)
{
    // With no format list at all, runtime, rating and formats each fall back to their own wording,
    // and the text still ends in a newline.
    auto title = std::make_shared<CatalogItemVO>();
    title->releaseYear() = 2004;
    EXPECT_EQ(CatalogItemMediator::detailsTextOf(title).toStdString(),
              "Released: 2004\nRuntime: Not Specified\nRated: NR\nFormats: Currently Unavailable\n");
    auto dvd = std::make_shared<FormatAvailabilityVO>();
    dvd->label = u"DVD"_s;
    // In seconds: 5430 / 60 = 90.5, which is rounded up to 91.
    dvd->runtime = 5430;
    dvd->rating = u"PG-13"_s;
    title->formatsList() = makeSharedList<FormatAvailabilityVO>();
    title->formatsList()->append(dvd);
    const QStringList lines = CatalogItemMediator::detailsTextOf(title).split(u'\n');
    // value() gives an empty string for a missing line, so a text that is too short fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(lines.value(1), u"Runtime: 91 min"_s) << "90.5 minutes go up";
    EXPECT_EQ(lines.value(2), u"Rated: PG-13"_s);
}

// The movie id comes from the box art's file name, and the title's id travels inside the return
// address. The ids here contain separators that would add parameters or start a fragment if they
// were not escaped; file names that are not purely digits must give no address.
TEST(CatalogItemRules, TheLaunchAddressCarriesTheTitlesIdWholeAndNothingElse)
{
    const struct
    {
        const char *name;
        QString boxArt;
        QString netflixId;
        bool playable;
    } cases[] = {
            {"plain", u"http://cdn.test/boxshots/small/870.jpg"_s, u"http://api.test/catalog/titles/movies/870"_s, true},
            {"ampersand", u"http://cdn.test/small/871.jpg"_s, u"http://api.test/t/871&movieid=1&x=y"_s, true},
            {"fragment", u"http://cdn.test/small/872.png"_s, u"http://api.test/t/872#returnUrl=evil"_s, true},
            {"query", u"http://cdn.test/small/873.jpg"_s, u"http://api.test/t?873=1;movieid=2+3%26"_s, true},
            {"letters in the file name", u"http://cdn.test/small/87a.jpg"_s, TitleUrl, false},
            {"ampersand in the file name", u"http://cdn.test/small/87&movieid=1.jpg"_s, TitleUrl, false},
            {"no file name", u"http://cdn.test/small/"_s, TitleUrl, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CatalogItemVO title;
        title.boxArtSmall() = c.boxArt;
        title.netflixId() = c.netflixId;
        const QUrl launch = CatalogItemMediator::playerLaunchUrl(title, u"player.test:8765"_s, u"maker.test"_s);
        // An unplayable title is reported as an invalid QUrl, which is what callers have to test
        // for.
        if (!c.playable) {
            EXPECT_FALSE(launch.isValid());
            continue;
        }
        ASSERT_TRUE(launch.isValid());
        // Read back as the player would read it.
        const QUrl reread = QUrl::fromEncoded(launch.toEncoded(), QUrl::StrictMode);
        EXPECT_EQ(reread.scheme(), u"nflx"_s);
        EXPECT_EQ(reread.authority(), u"player.test:8765"_s);
        EXPECT_EQ(reread.path(), u"/WiPlayer"_s);
        // An unescaped # from the id would cut the query short and show up here.
        EXPECT_FALSE(reread.hasFragment());
        const QUrlQuery query(reread);
        const auto items = query.queryItems(QUrl::FullyDecoded);
        // Must stop the test on failure, since the items are read by index next. A third item
        // would mean that an & inside the id had split it.
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items.at(0).first, u"movieid"_s);
        // The last path segment up to its first dot: .../small/870.jpg gives 870.
        EXPECT_EQ(items.at(0).second, c.boxArt.section(u'/', -1).section(u'.', 0, 0));
        EXPECT_EQ(items.at(1).first, u"returnUrl"_s);
        // The id must come back character for character. In the query case its literal %26 must
        // not turn into &, so the percent sign itself has to be escaped.
        EXPECT_EQ(items.at(1).second, u"vandry://maker.test/?"_s + c.netflixId);
    }
}

// Walks two orientations times five tabs; the landscapeTablet states are reached through the
// tablet fixtures. The landscape size comes last on purpose, as the checks after the loop start
// from landscape with the Seasons tab.
TEST_F(DetailsScreen, FifteenStatesFromOrientationAndTabEachWithItsPaneHomeButtonAndTiles)
{
    CatalogItemView *view = open(ratedTitle(3, std::nullopt, NAN));
    ASSERT_TRUE(view);
    const struct
    {
        QSize window;
        QString orientation;
    } sizes[] = {{{480, 800}, u"portrait"_s}, {{800, 480}, u"landscape"_s}};
    for (const auto &size : sizes) {
        screens.window.resize(size.window);
        for (const QString &tab : {u"Details"_s, u"Genres"_s, u"Similar"_s, u"Cast"_s, u"Seasons"_s}) {
            SCOPED_TRACE(QString(size.orientation + u' ' + tab).toStdString());
            view->selectTab(tab);
            const QString state = view->currentState();
            EXPECT_TRUE(state.startsWith(size.orientation)) << state.toStdString();
            EXPECT_EQ(state, view->getCurrentViewState());
            // Details has a pane of its own, and Similar uses the horizontal list in landscape
            // only; the remaining combinations share the vertical list. The casts give the
            // branches one common pointer type.
            QWidget *pane = tab == u"Details"_s ? static_cast<QWidget *>(view->detailsView)
                          : tab == u"Similar"_s && size.orientation == u"landscape"_s ? view->horizontalList
                                                                                      : view->list;
            EXPECT_TRUE(pane->isVisible());
            // Exactly one of the three panes may show, so the other two are checked as hidden
            // after every change of tab.
            for (QWidget *other : {static_cast<QWidget *>(view->detailsView), static_cast<QWidget *>(view->list),
                                   static_cast<QWidget *>(view->horizontalList)}) {
                if (other != pane) {
                    EXPECT_FALSE(other->isVisible());
                }
            }
            EXPECT_TRUE(view->homeButton->isVisible());
        }
    }
    view->selectTab(u"Trailers"_s);
    EXPECT_EQ(view->currentState(), u"landscapeAndSeasons"_s) << "an unknown tab changes nothing";
    // The tab survives a turn of the device.
    view->selectTab(u"Cast"_s);
    screens.window.resize(480, 800);
    // Lets the pending resize events run, since the state follows the window's new shape.
    QTest::qWait(0);
    EXPECT_EQ(view->currentState(), u"portraitAndCast"_s);
    // selectTab() accepts Seasons, as the loop above shows, even though it is not among the tabs
    // on offer.
    EXPECT_EQ(view->tabs(), (QStringList{u"Details"_s, u"Genres"_s, u"Similar"_s, u"Cast"_s}))
            << "the mediator offers no seasons tab";
}

namespace {
// Starts on its side; the size is passed as arguments because the base fixture reads them while it
// is being built.
class TabletDetailsScreen : public DetailsScreen
{
protected:
    TabletDetailsScreen() : DetailsScreen({u"--size"_s, u"1280x800"_s}) { }
};
} // namespace

namespace {
// Starts upright, so a test can turn the window and see the tablet state appear only then.
class UprightTabletDetailsScreen : public DetailsScreen
{
protected:
    UprightTabletDetailsScreen() : DetailsScreen({u"--size"_s, u"800x1280"_s}) { }
};
} // namespace

// The window decides, not the size the tablet started with.
TEST_F(UprightTabletDetailsScreen, TurnedOnItsSideOnTheCastTabItIsALandscapeTablet)
{
    CatalogItemView *view = open(ratedTitle(3, std::nullopt, NAN));
    view->selectTab(u"Cast"_s);
    ASSERT_EQ(view->currentState(), u"portraitAndCast"_s);
    EXPECT_TRUE(view->homeButton->isVisible());
    // The same selected tab moves from portraitAndCast to landscapeTabletAndCast. 800x480 is also
    // landscape but gives no tablet state, so the size counts as well as the orientation.
    screens.window.resize(1280, 800);
    QTest::qWait(0);
    EXPECT_EQ(view->currentState(), u"landscapeTabletAndCast"_s);
    EXPECT_FALSE(view->homeButton->isVisible()) << "the side menu is beside it";
}

TEST_F(TabletDetailsScreen, ALandscapeTabletHidesTheHomeButtonAndTilesItsSimilarTitles)
{
    CatalogItemView *view = open(ratedTitle(3, std::nullopt, NAN));
    screens.window.resize(1280, 800);
    for (const QString &tab : {u"Details"_s, u"Genres"_s, u"Similar"_s, u"Cast"_s}) {
        SCOPED_TRACE(tab.toStdString());
        view->selectTab(tab);
        EXPECT_TRUE(view->currentState().startsWith(u"landscapeTablet"_s));
        EXPECT_FALSE(view->homeButton->isVisible());
        EXPECT_EQ(view->homeButton->width() > 0 && view->homeButton->isVisible(), false);
    }
    EXPECT_TRUE(view->horizontalList->isWrapping()) << "tiles in a grid";
    // The loop ended on Cast, so turning upright must give portraitAndCast and bring the home
    // button back.
    screens.window.resize(800, 1280);
    QTest::qWait(0);
    EXPECT_EQ(view->currentState(), u"portraitAndCast"_s) << "no tablet state upright";
    EXPECT_TRUE(view->homeButton->isVisible());
}

// Yellow stars count the own rating, captions mark the stars of the average and the prediction,
// and the summary picture follows the average. For an average of 1 and a prediction of 2.5, the
// captions sit on stars 1 and 3 and the picture is onestars.
TEST_F(DetailsScreen, StarsShowTheOwnRatingTheAverageAndTheBestGuess)
{
    const struct
    {
        const char *name;
        double average;
        std::optional<int> own;
        double predicted;
        int yellow;
        // One caption per star, from one to five. A star without a caption carries a single space,
        // not an empty string.
        QStringList captions;
        QString picture;
    } cases[] = {
            {"own 3, average 3.4", 3.4, 3, NAN, 3, {u" "_s, u" "_s, u" "_s, u"Avg Rating"_s, u" "_s}, u"fourstars"_s},
            {"not interested, average 3", 3, -1, NAN, 0, {u" "_s, u" "_s, u"Avg Rating"_s, u" "_s, u" "_s},
             u"threestars"_s},
            {"no average", NAN, 0, NAN, 0, {u" "_s, u" "_s, u" "_s, u" "_s, u" "_s}, u"zerostars"_s},
            {"best guess over the average", 4.6, 5, 4.2, 5, {u" "_s, u" "_s, u" "_s, u" "_s, u"Best Guess"_s},
             u"fivestars"_s},
            {"best guess beside the average", 1, std::nullopt, 2.5,  0,
             {u"Avg Rating"_s, u" "_s, u"Best Guess"_s, u" "_s, u" "_s}, u"onestars"_s},
    };
    // One view serves all the cases, so leftovers show up too: after three yellow stars, the next
    // case expects none.
    CatalogItemView *view = open(ratedTitle(3, std::nullopt, NAN));
    const QSize icon = view->oneStarButton->iconSize();
    const int dpi = view->environment().applicationDPI();
    // The reference is loaded for the same density and pixel ratio as the view; otherwise equal
    // pictures would differ in their pixels.
    const QImage yellow =
            Theme::densityPixmap(Theme::picturePath(u"stars/yellowStar"_s), dpi, view->devicePixelRatioF()).toImage();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // No state is handed in: stars and captions depend on the title's record alone, while
        // enabling the buttons does not.
        loaded(ratedTitle(c.average, c.own, c.predicted));
        QStringList captions;
        int yellowStars = 0;
        for (QToolButton *star : view->starButtons()) {
            captions << star->text();
            // Scaled to physical pixels, icon size times device pixel ratio, to match what the
            // icon renders.
            yellowStars += imageOf(star->icon(), icon) == yellow.scaled(icon * view->devicePixelRatioF()) ? 1 : 0;
        }
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(yellowStars, c.yellow);
        const QImage shown = imageOf(view->starsImage->icon(), view->starsImage->iconSize());
        const QImage wanted = Theme::densityPixmap(Theme::picturePath(u"stars/"_s + c.picture), dpi,
                                                   view->devicePixelRatioF())
                                      .toImage()
                                      .scaled(view->starsImage->iconSize() * view->devicePixelRatioF());
        EXPECT_EQ(shown, wanted);
    }
}

TEST_F(DetailsScreen, TheButtonsWaitForTheStateThenMirrorTheModel)
{
    CatalogItemView *view = open(ratedTitle(3, std::nullopt, NAN));
    EXPECT_EQ(view->title(), u"Lantern Bay"_s) << "the row's record shows at once";
    EXPECT_TRUE(sent.contains(RequestDataEvent::GET_TITLE_DATA));
    EXPECT_TRUE(view->loadingbar->isVisible());
    // The title is only the first of two answers. Loading goes on, and the buttons and stars stay
    // disabled, until the state arrives as well.
    loaded(ratedTitle(3, std::nullopt, NAN));
    EXPECT_TRUE(model().loading()) << "the state is still out";
    for (QPushButton *button : {view->discButton, view->instantButton})
        EXPECT_FALSE(button->isEnabled());
    for (QToolButton *star : view->starButtons())
        EXPECT_FALSE(star->isEnabled());

    // The flag changes both instant captions at once: Add becomes Remove on the plain button and
    // Move on the one for the top.
    const struct
    {
        const char *name;
        bool inInstantQueue;
        QString instant;
        QString topInstant;
    } cases[] = {
            {"streamable", false, u"Add Instant"_s, u"Add Instant To Top"_s},
            {"in the instant queue", true, u"Remove Instant"_s, u"Move Instant To Top"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        stated(streamable(c.inInstantQueue));
        EXPECT_FALSE(view->loadingbar->isVisible());
        EXPECT_TRUE(view->discButton->isVisible());
        EXPECT_TRUE(view->discButton->isEnabled());
        // Compared with the model's own labels rather than fixed text, so this checks that the
        // view mirrors the model and not how the words are chosen.
        EXPECT_EQ(view->discButton->text(), model().discLabel());
        EXPECT_EQ(view->topDiscButton->text(), model().topDiscLabel());
        EXPECT_EQ(view->instantButton->text(), c.instant);
        EXPECT_EQ(view->topInstantButton->text(), c.topInstant);
        EXPECT_TRUE(view->playButton->isVisible()) << "the title streams";
        for (QToolButton *star : view->starButtons())
            EXPECT_TRUE(star->isEnabled());
        model().updateTitleState();
    }
}

TEST_F(DetailsScreen, AFailedQueueEditShowsItsMessageAndTheStateIsReadAgain)
{
    CatalogItemView *view = open(ratedTitle(3, std::nullopt, NAN));
    loaded(ratedTitle(3, std::nullopt, NAN));
    stated(streamable(false));
    // Emptied so that the state request found below can only come from the refused edit, not from
    // opening the screen.
    sent.clear();
    // The disc queue is not held whole: an add at its end is refused before anything is sent.
    QTest::mouseClick(view->discButton, Qt::LeftButton);
    // isHidden() reads the widget's own flag, whereas isVisible() would also depend on its parents
    // being shown.
    EXPECT_FALSE(view->errorContainer->isHidden());
    EXPECT_TRUE(sent.contains(RequestDataEvent::GET_TITLE_STATE_DATA));
    EXPECT_TRUE(model().loading()) << "until the state read again arrives";
    stated(streamable(false));
    EXPECT_FALSE(model().loading());
    EXPECT_TRUE(view->discButton->isEnabled());
}

TEST_F(DetailsScreen, BackClosesAnOpenRatingMenuOnlyAndTheMenuKeyToggles)
{
    CatalogItemView *view = open(ratedTitle(3, std::nullopt, NAN));
    HardwareKeys &keys = screens.hardwareKeys;
    EXPECT_TRUE(keys.deliver(HardwareKeys::Key::Menu, HardwareKeys::Phase::Down));
    EXPECT_TRUE(view->menuGroup->isVisible());
    // The return value tells whether the key was used up. The first Back closes the menu and stops
    // there; the second finds nothing to close and returns false, so the caller may go back.
    EXPECT_TRUE(keys.deliver(HardwareKeys::Key::Back, HardwareKeys::Phase::Down)) << "consumed";
    EXPECT_FALSE(view->menuGroup->isVisible());
    EXPECT_FALSE(keys.deliver(HardwareKeys::Key::Back, HardwareKeys::Phase::Down)) << "passes on to go back";

    QTest::mouseClick(view->starsImage, Qt::LeftButton);
    EXPECT_TRUE(view->menuGroup->isVisible());
    // Both answers are needed before the click below, because a disabled star would ignore it.
    loaded(ratedTitle(3, std::nullopt, NAN));
    stated(streamable(false));
    QTest::mouseClick(view->fourStarButton, Qt::LeftButton);
    EXPECT_TRUE(view->menuGroup->isVisible()) << "a star keeps the menu open";
    EXPECT_FALSE(view->fourStarButton->isEnabled()) << "until the rating is confirmed";
    // Stands in for the confirmation that the unmapped rating command would have brought; it must
    // name the open title's id.
    model().dispatchTitleRatingUpdateEvent(TitleUrl, 4);
    EXPECT_TRUE(view->fourStarButton->isEnabled());
}

TEST_F(DetailsScreen, RowsOfTheTabsLeadToTheirScreens)
{
    CatalogItemView *view = open(ratedTitle(3, std::nullopt, NAN));
    auto title = ratedTitle(3, std::nullopt, NAN);
    title->genres() = std::make_shared<QStringList>(QStringList{u"Dramas"_s, u"Comedies"_s});
    auto ann = std::make_shared<LinkItemVO>();
    ann->title = u"Ann Ember"_s;
    ann->url = u"http://api.test/catalog/people/41"_s;
    title->castList() = makeSharedList<LinkItemVO>();
    title->castList()->append(ann);
    loaded(title);
    stated(streamable(false));

    // Selects through the selection model instead of clicking, so the test does not depend on
    // where a row is drawn. Navigation therefore has to react to a change of selection.
    const auto choose = [](QListView *list, int row) {
        list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    };
    view->selectTab(u"Genres"_s);
    // Guards the index used below: without a second row there would be nothing to choose.
    ASSERT_EQ(view->list->model()->rowCount(), 2);
    EXPECT_EQ(view->list->model()->index(1, 0).data().toString(), u"Comedies"_s);
    choose(view->list, 1);
    ASSERT_FALSE(moves.empty());
    // Only the newest move is looked at. The screens expected in this test differ from step to
    // step, so a missing move would leave the previous name in place and fail.
    EXPECT_EQ(moves.back()->view(), u"Titles By Category"_s);

    view->selectTab(u"Cast"_s);
    choose(view->list, 0);
    EXPECT_EQ(moves.back()->view(), u"Filmography"_s);
    const auto person = screens.injector().get<FilmographyModel>().selectedPerson();
    ASSERT_TRUE(person);
    // The person's id is the link's whole url, not just the number at its end.
    EXPECT_EQ(person->id, ann->url);
    EXPECT_EQ(person->name, u"Ann Ember"_s);

    // Loading the title and its state must not fetch the similar titles; showing their tab does.
    EXPECT_FALSE(sent.contains(RequestDataEvent::GET_TITLE_SIMILAR_DATA));
    view->selectTab(u"Similar"_s);
    EXPECT_EQ(sent.count(RequestDataEvent::GET_TITLE_SIMILAR_DATA), 1) << "fetched the first time the tab shows";
    auto similar = std::make_shared<CatalogItemVO>();
    similar->netflixId() = u"http://api.test/catalog/titles/movies/71"_s;
    similar->titleShort() = u"Near Shore"_s;
    similar->titleRegular() = u"Near Shore: The Long Cut"_s;
    // Answers under the open title's id, as the command would, and fills the tab that is already
    // showing.
    model().setSimilars(TitleUrl, {similar});
    ASSERT_EQ(view->list->model()->rowCount(), 1);
    auto *row = qobject_cast<IconItemRenderer *>(view->list->itemDelegate());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->headlineOf(view->list->model()->index(0, 0)), u"Near Shore"_s) << "upright rows: the short title";
    view->selectTab(u"Details"_s);
    view->selectTab(u"Similar"_s);
    // Leaving the tab and coming back must reuse the held list, so the count stays at 1.
    EXPECT_EQ(sent.count(RequestDataEvent::GET_TITLE_SIMILAR_DATA), 1) << "held since the load";
    choose(view->list, 0);
    EXPECT_EQ(moves.back()->view(), u"Catalog Details"_s);
    // The chosen row's own object becomes the selected title. This step comes last because the
    // model no longer points at the first title afterwards.
    EXPECT_EQ(model().catalogItem(), similar);
}

TEST_F(DetailsScreen, PlayOpensTheLaunchAddressAndAnUnplayableTitleSaysSo)
{
    CatalogItemView *view = open(ratedTitle(3, std::nullopt, NAN));
    auto title = ratedTitle(3, std::nullopt, NAN);
    // The file name must be all digits for the title to be playable, and ratedTitle() sets no box
    // art.
    title->boxArtSmall() = u"http://cdn.test/small/870.jpg"_s;
    loaded(title);
    stated(streamable(false));
    ASSERT_TRUE(view->playButton->isVisible());
    QTest::mouseClick(view->playButton, Qt::LeftButton);
    ASSERT_EQ(screens.urlOpener.opened.size(), 1);
    EXPECT_EQ(screens.urlOpener.opened.first().scheme(), u"nflx"_s);
    EXPECT_TRUE(view->errorContainer->isHidden());

    // Changes the very object the model was given, with no new load, so the address has to be
    // built anew at each click. The name box yields no movie id.
    title->boxArtSmall() = u"http://cdn.test/small/box.jpg"_s;
    QTest::mouseClick(view->playButton, Qt::LeftButton);
    // Still 1 from the first click: the unplayable title opens nothing and shows the error
    // instead.
    EXPECT_EQ(screens.urlOpener.opened.size(), 1);
    EXPECT_FALSE(view->errorContainer->isHidden());
}

TEST(CatalogItemRules, TheBoxArtIsThePictureAtLeastAsWideAsItIsDrawn)
{
    CatalogItemVO title;
    title.boxArtLarge() = u"http://cdn.test/110/1.jpg"_s;
    title.boxArt150() = u"http://cdn.test/150/1.jpg"_s;
    title.boxArtHiDef() = u"http://cdn.test/284/1.jpg"_s;
    // The cases hold copies of the addresses, so clearing a field of the title further down does
    // not alter them.
    const struct
    {
        int density;
        QString picture;
    } cases[] = {{160, title.boxArtLarge()}, {240, title.boxArt150()}, {320, title.boxArtHiDef()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.density);
        EXPECT_EQ(CatalogItemMediator::largeBoxArtFor(title, c.density), c.picture);
        EXPECT_LE(CatalogItemView::imageSize(c.density).width(), c.picture.section(u'/', 3, 3).toInt());
    }
    // Without the 284 picture, density 320 falls back to the 150 one rather than to an empty
    // address.
    title.boxArtHiDef().clear();
    EXPECT_EQ(CatalogItemMediator::largeBoxArtFor(title, 320), title.boxArt150()) << "the widest there is";
}

TEST_F(DetailsScreen, LongDetailsScrollAndNoCaptionIsCut)
{
    CatalogItemView *view = open(ratedTitle(3, std::nullopt, NAN));
    // The low landscape window leaves little height, so the long synopsis has to overflow it.
    screens.window.resize(800, 480);
    auto title = ratedTitle(3, std::nullopt, NAN);
    QStringList sentences;
    for (int i = 0; i < 60; ++i)
        sentences << u"A storm forces everyone on the frozen lake to choose sides, again and again."_s;
    title->synopsisString() = sentences.join(u' ');
    loaded(title);
    // In the instant queue, so the captions measured below are the Remove and Move wordings.
    stated(streamable(true));
    // Gives the layout time to settle; sizes read straight after loading could still be the old
    // ones.
    QTest::qWait(50);
    // A scroll bar's maximum is above 0 only when the content is taller than the viewport.
    EXPECT_GT(view->detailsView->verticalScrollBar()->maximum(), 0) << "the details scroll";
    QLabel *synopsis = view->synopsisText;
    // heightForWidth() is what the wrapped text needs at the label's present width; a smaller
    // height would cut off lines.
    EXPECT_GE(synopsis->height(), synopsis->heightForWidth(synopsis->width())) << "the synopsis is shown whole";
    for (QPushButton *button : {view->discButton, view->topDiscButton, view->instantButton, view->topInstantButton}) {
        SCOPED_TRACE(button->text().toStdString());
        // Checked first because a hidden button may not have been laid out, which would make its
        // width meaningless.
        ASSERT_TRUE(button->isVisible());
        // The button must exceed its text by more than 16 pixels, leaving room for its padding on
        // both sides.
        EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 16);
    }
}
