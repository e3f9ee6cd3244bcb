#include "integration/app/EndToEnd.h"

#include "support/QueueScreenChecks.h"
#include "support/ServedRatings.h"
#include "support/Wait.h"

#include "models/ApplicationStateModel.h"
#include "platform/Configuration.h"
#include "models/DiscQueueModel.h"
#include "models/InstantQueueModel.h"
#include "models/SelectedTitleModel.h"
#include "utils/ViewUtil.h"
#include "views/CatalogItemView.h"
#include "views/FilmographyView.h"
#include "views/bases/ListViewBase.h"
#include "views/components/BoxArtImage.h"
#include "views/components/ListItemModel.h"
#include "views/components/LoadingBar.h"
#include "webapis/services/QueueService.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/TitleStateVO.h"

#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using namespace QueueScreenChecks;
using ServedRatings::servedRating;

// One run of the walk: the name labels the test and its screenshots, the size goes to start().
struct Layout
{
    // Has to stay unique once its dashes are removed, because the test name is built from it that
    // way.
    const char *name;
    QString size;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Layout.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Layout &layout, std::ostream *os)
{
    *os << layout.name;
}

// A title from the disc queue through its details, the rating, both queues, a similar title, a
// cast member's filmography and back, in the real application on the stand-in.
class DetailsEndToEnd : public EndToEnd, public ::testing::WithParamInterface<Layout>
{
protected:
    // Dereferences app, so this and the model accessors below work only after start(); the
    // references belong to that application.
    Injector &injector() { return app->context().injector(); }
    SelectedTitleModel &title() { return injector().get<SelectedTitleModel>(); }
    DiscQueueModel &discQueue() { return injector().get<DiscQueueModel>(); }
    InstantQueueModel &instantQueue() { return injector().get<InstantQueueModel>(); }
    // The layout name keeps the four runs from overwriting each other's pictures: "signin" becomes
    // "details-phone-portrait-signin".
    QString shot(const QString &what) const { return u"details-"_s + QString::fromLatin1(GetParam().name) + u'-' + what; }

    // The details screen that is not `before`, once its title and state are in.
    // The details screen that a tap on the screen tappedOn opened, once its title has loaded. Only
    // the top screen of a navigator lives, so the pointer is guarded: a new screen may take the
    // address of one that is gone.
    CatalogItemView *nextDetails(QPointer<QWidget> tappedOn)
    {
        // The inner wait is short so that the model is looked at again often. The screen that was
        // tapped may itself be a CatalogItemView and still be on top, hence the comparison. Once
        // that screen is destroyed the QPointer reads null and any details screen passes.
        const bool shown = QTest::qWaitFor([&] {
            auto *view = waitForScreen<CatalogItemView>(100);
            return view && view != tappedOn.data() && !title().loading() && title().catalogItem()
                && title().catalogItem()->titleState();
        }, WaitMs);
        return shown ? waitForScreen<CatalogItemView>() : nullptr;
    }
    // Hides the template of the same name in EndToEnd. It returns at once when nothing is loading,
    // so it waits only for a load that the preceding click has already begun.
    bool settled() { return QTest::qWaitFor([&] { return !title().loading(); }, WaitMs); }

    // The list a list screen shows in this orientation.
    static QListView *shownList(ListViewBase *screen)
    {
        // isVisible() is also false when a parent is hidden, so the horizontal list is the
        // fallback for a missing list as well as for a hidden one.
        return screen->list && screen->list->isVisible() ? screen->list : screen->horizontalList;
    }
    static QListView *shownList(CatalogItemView *screen)
    {
        // Unlike the overload above, this one needs screen->list to exist.
        return screen->list->isVisible() ? screen->list : screen->horizontalList;
    }
    static void tap(QListView *list, int row)
    {
        // visualRect() is in viewport coordinates, so the row must be scrolled into view first or
        // the click would land outside the viewport.
        list->scrollTo(list->model()->index(row, 0));
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        // Left of a queue row's position handle.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + rect.width() / 3, rect.center().y()));
    }
    static int scrollOf(QListView *list)
    {
        // A single row of tiles flows left to right without wrapping and scrolls sideways. A
        // wrapped grid has the same flow but scrolls vertically, like a plain list.
        return list->flow() == QListView::LeftToRight && !list->isWrapping() ? list->horizontalScrollBar()->value()
                                                                             : list->verticalScrollBar()->value();
    }
    static int rowOf(QListView *list, const QString &netflixId)
    {
        // Works only on a list whose model is a ListItemModel with CatalogItemVO rows. Gives the
        // first match, or -1 when the title is not on the page.
        const auto *rows = qobject_cast<ListItemModel *>(list->model());
        for (int i = 0; i < rows->rowCount(); ++i)
            if (rows->row(i).value<std::shared_ptr<CatalogItemVO>>()->netflixId() == netflixId)
                return i;
        return -1;
    }
    int ratingRequests(const QString &method)
    {
        int count = 0;
        for (const QJsonValue &entry : standIn->requestLog()) {
            if (!entry[u"path"_s].toString().contains(u"/ratings/title/actual"_s))
                continue;
            // A PUT travels as a GET that names its method.
            const QString named = entry[u"params"_s][u"method"_s].toString().toUpper();
            // The method named in the parameters wins over the one on the wire: a GET carrying
            // method=put counts as PUT and not as GET.
            count += (named.isEmpty() ? entry[u"method"_s].toString() : named) == method;
        }
        return count;
    }
};

} // namespace

// ASSERT guards what later steps dereference or build on; EXPECT is used where the walk can still
// go on after a mismatch.
TEST_P(DetailsEndToEnd, ATitleFromTheDiscQueueRatedQueuedFollowedAndBackAgain)
{
    start(GetParam().size);
    signInThroughThePage(u"avery"_s, u"lantern-41"_s, shot(u"signin"_s));
    // Sign-in ends on the main menu on a phone and on the recommendations on a tablet, so the
    // model is told to move directly, which works for both.
    injector().get<ApplicationStateModel>().moveToView(ViewUtil::DISC_QUEUE_VIEW);
    ListViewBase *queueScreen = waitForScreen<ListViewBase>();
    ASSERT_TRUE(queueScreen);
    // The screen can be up before its data, and list() is an optional that stays empty until a
    // page is held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !discQueue().loading() && discQueue().list(); }, WaitMs));
    // The later comparisons with the server's queue read entireList(), which needs the whole queue
    // and not just a page.
    ASSERT_TRUE(discQueue().holdsEntireQueue());

    // A title of the page that streams too, so that both queues can take it.
    QListView *rows = shownList(queueScreen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows->model()->rowCount() > 0; }, WaitMs));
    std::shared_ptr<CatalogItemVO> chosen;
    for (const QVariant &row : qobject_cast<ListItemModel *>(rows->model())->rows()) {
        const auto entry = row.value<std::shared_ptr<CatalogItemVO>>();
        // Similar titles are needed for the Similar tab. Row 6 or later makes it likely that the
        // list has to scroll, which gives the return to the queue an offset to restore. An index
        // below zero proves absence from the instant queue only if that queue is held entirely, so
        // this is tested first.
        if (entry->isInstant() && entry->similars() && rowOf(rows, entry->netflixId()) >= 6 && instantQueue().holdsEntireQueue()
            && instantQueue().getTitleIndexByNetflixId(entry->netflixId()) < 0) {
            chosen = entry;
            break;
        }
    }
    ASSERT_TRUE(chosen) << "the demo queue holds a streamable title not in the instant queue";
    const int chosenRow = rowOf(rows, chosen->netflixId());
    // Centring the row now means that the scrollTo() in tap() finds it in view and leaves the list
    // where it is, so the offset read below is the one the queue is left at.
    rows->scrollTo(rows->model()->index(chosenRow, 0), QAbstractItemView::PositionAtCenter);
    QTest::qWait(50);
    const int scrolled = scrollOf(rows);
    // A tablet's grid may hold the whole page without scrolling.
    if (rows->verticalScrollBar()->maximum() > 0 || rows->horizontalScrollBar()->maximum() > 0) {
        EXPECT_GT(scrolled, 0);
    }
    tap(rows, chosenRow);
    // The tap was made on a list screen, so there is no earlier details screen to tell apart.
    CatalogItemView *details = nextDetails(nullptr);
    ASSERT_TRUE(details);
    EXPECT_EQ(title().catalogItem()->netflixId(), chosen->netflixId());
    EXPECT_EQ(details->title(), title().catalogItem()->titleShort());
    // The rating check further down dereferences the same cast.
    EXPECT_TRUE(std::dynamic_pointer_cast<RatingsItemVO>(title().catalogItem()));
    EXPECT_FALSE(details->synopsisText->text().isEmpty());
    EXPECT_TRUE(details->detailsText->text().startsWith(u"Released: "_s));
    // The picture is fetched apart from the title, so a settled model does not mean that it is
    // there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !details->image->picture().isNull(); }, WaitMs)) << "the box art arrived";
    // Selecting a tab may start a load of its own, so each one is settled before its picture is
    // taken.
    for (const QString &tab : {u"Details"_s, u"Genres"_s, u"Similar"_s, u"Cast"_s}) {
        details->selectTab(tab);
        ASSERT_TRUE(settled());
        screenshot(shot(u"tab-"_s + tab.toLower()));
    }
    details->selectTab(u"Details"_s);

    // Rated twice: a create, then a change.
    QTest::mouseClick(details->starsImage, Qt::LeftButton);
    ASSERT_TRUE(details->menuGroup->isVisible());
    screenshot(shot(u"rating-menu"_s));
    QTest::mouseClick(details->fourStarButton, Qt::LeftButton);
    // The first rating must be in before the second click, so that the second goes out as a change
    // (PUT) and not as another create (POST).
    ASSERT_TRUE(settled());
    QTest::mouseClick(details->twoStarButton, Qt::LeftButton);
    ASSERT_TRUE(settled());
    // The count runs over the whole request log, so exactly one POST and one PUT also shows that
    // no rating was sent twice.
    EXPECT_EQ(ratingRequests(u"POST"_s), 1);
    EXPECT_EQ(ratingRequests(u"PUT"_s), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<RatingsItemVO>(title().catalogItem())->userRating(), 2);
    EXPECT_EQ(servedRating(chosen->netflixId()), 2);
    // Back with the menu open closes only the menu.
    app->context().injector().get<HardwareKeys>().deliver(HardwareKeys::Key::Back, HardwareKeys::Phase::Down);
    EXPECT_FALSE(details->menuGroup->isVisible());
    // The same pointer, not just the same type, shows that Back did not leave the screen and open
    // another.
    EXPECT_EQ(waitForScreen<CatalogItemView>(), details);

    // Play hands the player's address to the opener, with the hosts of the stand-in's configuration.
    ASSERT_TRUE(details->playButton->isVisible());
    // The opener keeps a running list, so the click is judged by the growth of that list. The size
    // is asserted before last() is read, which needs a non-empty list.
    const qsizetype openedBefore = urlOpener.opened.size();
    QTest::mouseClick(details->playButton, Qt::LeftButton);
    ASSERT_EQ(urlOpener.opened.size(), openedBefore + 1);
    const QUrl launch = urlOpener.opened.last();
    const Configuration &settings = injector().get<Configuration>();
    EXPECT_EQ(launch.scheme(), u"nflx"_s);
    EXPECT_EQ(launch.authority(), settings.value(Configuration::PlayerHost));
    // The return address is itself a URL inside a query value, so it is decoded fully before being
    // compared as plain text.
    EXPECT_EQ(QUrlQuery(launch).queryItemValue(u"returnUrl"_s, QUrl::FullyDecoded),
              u"vandry://"_s + settings.value(Configuration::ReturnHost) + u"/?"_s + chosen->netflixId());
    EXPECT_EQ(waitForScreen<CatalogItemView>(), details) << "the screen stays";

    // To the top of the instant queue.
    ASSERT_TRUE(details->topInstantButton->isVisible());
    EXPECT_EQ(details->topInstantButton->text(), u"Add Instant To Top"_s);
    QTest::mouseClick(details->topInstantButton, Qt::LeftButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(instantQueue().entireList()->first()->netflixId(), chosen->netflixId());
    // Compares the whole order, so a title that reached the top on one side only, or pushed others
    // out of order, fails here.
    EXPECT_EQ(idsOf(*instantQueue().entireList()), servedInstantQueue());
    EXPECT_EQ(details->instantButton->text(), u"Remove Instant"_s);

    // Out of the disc queue.
    EXPECT_EQ(details->discButton->text(), u"Remove Disc"_s);
    // The button toggles on the queue's state: its text is checked before and after the click to
    // show that the click meant removal. The last checks of the walk rely on this title being
    // gone.
    QTest::mouseClick(details->discButton, Qt::LeftButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(discQueue().getTitleIndexByNetflixId(chosen->netflixId()), -1);
    EXPECT_EQ(idsOf(*discQueue().entireList()), servedDiscQueue());
    EXPECT_EQ(details->discButton->text(), u"Add Disc"_s);
    screenshot(shot(u"after-edits"_s));

    // A similar title opens its own details.
    details->selectTab(u"Similar"_s);
    // The model having the similar titles is not enough, since the tap needs rows in the list as
    // well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return title().similars() && shownList(details)->model()->rowCount() > 0; }, WaitMs));
    // Copied out before the tap, because the list and its model go away with the screen.
    const auto similar = qobject_cast<ListItemModel *>(shownList(details)->model())->row(0).value<std::shared_ptr<CatalogItemVO>>();
    tap(shownList(details), 0);
    // The old and the new screen have the same type here, so the old one is passed to be told
    // apart.
    CatalogItemView *similarDetails = nextDetails(details);
    ASSERT_TRUE(similarDetails);
    EXPECT_EQ(title().catalogItem()->netflixId(), similar->netflixId());
    EXPECT_EQ(similarDetails->currentState(), similarDetails->getCurrentViewState());
    EXPECT_TRUE(similarDetails->postFix.isEmpty()) << "on the Details tab";

    // A cast member's filmography, and a title from it.
    similarDetails->selectTab(u"Cast"_s);
    // The cast is read from list in every layout, without going through shownList().
    ASSERT_GT(similarDetails->list->model()->rowCount(), 0);
    // Read before the tap for the same reason as the similar title; the next screen should carry
    // this name as its title.
    const QString person = similarDetails->list->model()->index(0, 0).data().toString();
    tap(similarDetails->list, 0);
    FilmographyView *films = waitForScreen<FilmographyView>();
    ASSERT_TRUE(films);
    ASSERT_TRUE(QTest::qWaitFor([&] { return films->title() == person && !films->loadingbar->isVisible(); }, WaitMs));
    screenshot(shot(u"filmography"_s));
    QListView *filmRows = shownList(films);
    ASSERT_GT(filmRows->model()->rowCount(), 0);
    // Needed only for the failure message below.
    const auto film = qobject_cast<ListItemModel *>(filmRows->model())->row(0).value<std::shared_ptr<CatalogItemVO>>();
    tap(filmRows, 0);
    CatalogItemView *filmDetails = nextDetails(films);
    ASSERT_TRUE(filmDetails) << film->netflixId().toStdString() << " " << film->id().toStdString() << " held "
                             << (title().catalogItem() ? title().catalogItem()->netflixId().toStdString() : "none");

    // Back all the way, to the queue at the place it was left.
    HardwareKeys &keys = injector().get<HardwareKeys>();
    // The screens now stacked are the queue, the first details, the similar title's details, the
    // filmography and the film's details, so four calls lead back to the queue. The short wait
    // lets the change of screen get under way before waitForScreen() looks.
    const auto back = [&] {
        keys.deliver(HardwareKeys::Key::Back, HardwareKeys::Phase::Down);
        QTest::qWait(50);
    };
    back();
    ASSERT_TRUE(waitForScreen<FilmographyView>());
    back();
    CatalogItemView *again = waitForScreen<CatalogItemView>();
    ASSERT_TRUE(again);
    back();
    ASSERT_TRUE(waitForScreen<CatalogItemView>());
    back();
    ListViewBase *queueAgain = waitForScreen<ListViewBase>();
    ASSERT_TRUE(queueAgain);
    // FilmographyView is a ListViewBase too, so the type waited for above would not rule it out.
    EXPECT_FALSE(qobject_cast<FilmographyView *>(queueAgain));
    // The offset may be restored after the screen is up, so it is polled, and the shown list is
    // looked up again each time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scrollOf(shownList(queueAgain)) == scrolled; }, WaitMs))
            << "scroll " << scrollOf(shownList(queueAgain)) << " wanted " << scrolled;
    // The queue screen shows the page the held queue gives, without the title removed.
    Entries onScreen, page;
    // idsOf() is given queue items, so the rows are cast from their CatalogItemVO base before the
    // comparison.
    for (const QVariant &row : qobject_cast<ListItemModel *>(shownList(queueAgain)->model())->rows())
        onScreen << std::dynamic_pointer_cast<QueueItemVO>(row.value<std::shared_ptr<CatalogItemVO>>());
    for (const QVariant &row : discQueue().list().value_or(QVariantList()))
        page << std::dynamic_pointer_cast<QueueItemVO>(row.value<std::shared_ptr<CatalogItemVO>>());
    EXPECT_EQ(idsOf(onScreen), idsOf(page));
    // The page must be the start of the held queue: with 25 rows on it, the first 25 ids of the
    // entire list.
    EXPECT_EQ(idsOf(page), idsOf(discQueue().entireList()->mid(0, page.size())));
    EXPECT_EQ(rowOf(shownList(queueAgain), chosen->netflixId()), -1);
    // None of the Back presses may have reached the exit handler that start() installed.
    EXPECT_EQ(exits, 0);
}

INSTANTIATE_TEST_SUITE_P(Layouts, DetailsEndToEnd,
                         ::testing::Values(Layout{"phone-portrait", u"480x800"_s},
                                           Layout{"phone-landscape", u"800x480"_s},
                                           Layout{"tablet-landscape", u"1280x800"_s},
                                           Layout{"tablet-portrait", u"800x1280"_s}),
                         [](const auto &info) {
                             // GoogleTest allows only letters, digits and underscores in test
                             // names, so "phone-portrait" becomes "phoneportrait".
                             QString name = QString::fromLatin1(info.param.name);
                             return name.remove(u'-').toStdString();
                         });
