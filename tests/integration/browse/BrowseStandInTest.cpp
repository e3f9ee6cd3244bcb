#include "support/SignedInStandIn.h"
#include "support/GenreTreePath.h"

#include "app/VandryContext.h"
#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "models/BrowseModel.h"
#include "models/UserModel.h"
#include "platform/KeyValueStore.h"
#include "webapis/vo/RatingsItemVO.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using Node = std::shared_ptr<CategoryVO>;

// The application's browse wiring against the stand-in over real HTTP, signed in: every feed page
// goes through the subscriber's predicted ratings.
class BrowseAgainstStandIn : public SignedInStandIn
{
protected:
    static void SetUpTestSuite()
    {
        SignedInStandIn::SetUpTestSuite();
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(u"vandry-tests-browse-standin"_s);
    }

    void SetUp() override
    {
        // A fatal failure inside the base SetUp only leaves that function, so the macro is needed
        // to stop here as well.
        ASSERT_NO_FATAL_FAILURE(SignedInStandIn::SetUp());
        ASSERT_TRUE(signInWithUser());
        // The store is emptied before the context is built, so that nothing an earlier test saved
        // is there when it starts.
        KeyValueStore(VandryContextBase::APPLICATION_STORE).clear();
        context = std::make_unique<VandryContext>(nullptr, false);
        context->start();
        EventDispatcher &bus = context->eventDispatcher();
        bus.addEventListener(ModelUpdateEvent::BROWSE_MODEL_CHANGE, this, [this](const Event &) { ++pages; });
        bus.addEventListener(SystemErrorEvent::TITLES_BY_CATEGORY_ERROR, this, [this](const Event &) { ++errors; });
    }

    void TearDown() override
    {
        // The bus listeners capture this fixture, so the context goes first, while the fixture and
        // its base are still whole.
        context.reset();
        SignedInStandIn::TearDown();
    }

    BrowseModel &model() { return context->injector().get<BrowseModel>(); }

    Node at(const QStringList &path) { return genreNodeAt(model().mainGenre(), path); }

    // Runs one page request until its page arrived; false on a failure or a timeout.
    bool page(const std::function<void()> &request)
    {
        // The count is taken before the request, so a page that arrives during the call itself is
        // noticed too. Errors are not reset: after one error every later call in the same test
        // returns false.
        const int before = pages;
        request();
        return QTest::qWaitFor([&] { return pages > before || errors > 0; }, 30000) && errors == 0;
    }

    QStringList ids() const
    {
        QStringList list;
        // A model without a list gives an empty result here instead of a failed access.
        for (const QVariant &row : context->injector().get<BrowseModel>().list().value_or(QVariantList()))
            list << row.value<std::shared_ptr<CatalogItemVO>>()->netflixId();
        return list;
    }

    std::unique_ptr<VandryContext> context;
    int pages = 0;
    int errors = 0;
};

} // namespace

TEST_F(BrowseAgainstStandIn, AGenresTitlesArePaged)
{
    context->injector().get<UserModel>().setRequestCount(30);
    const Node comedies = at({u"Comedies"_s, u"All"_s});
    model().setSelectedGenre(comedies);
    ASSERT_TRUE(page([&] { model().getModelData(); }));
    const QStringList first = ids();
    const int total = model().total();
    ASSERT_GT(total, 0);
    EXPECT_EQ(first.size(), std::min(total, 30));
    EXPECT_EQ(model().lastRunGenre(), comedies);
    EXPECT_FALSE(model().dataNeedsRefresh());
    for (const QString &id : first)
        EXPECT_TRUE(id.startsWith(configuration.value(Configuration::RestBase))) << id.toStdString();

    if (total > 30) {
        ASSERT_TRUE(page([&] { model().getNext(); }));
        // The last page is pulled back so that it stays full: with 45 titles the second page
        // starts at 15, with 100 at 30.
        EXPECT_EQ(model().index(), std::min(30, total - 30));
        EXPECT_NE(ids().first(), first.first());
        EXPECT_EQ(model().total(), total);
    }
    EXPECT_FALSE(logContaining(u"Genres('Comedies')"_s).isEmpty());
}

TEST_F(BrowseAgainstStandIn, ATopRatedEntryPagesItsGenreFeedFromTheIndexAsked)
{
    context->injector().get<UserModel>().setRequestCount(25);
    const Node topDramas = at({u"Dramas"_s, u"Top Rated"_s});
    model().setSelectedGenre(topDramas);
    ASSERT_TRUE(page([&] { model().getModelData(); }));
    const QStringList first = ids();
    const int total = model().total();
    ASSERT_GT(total, 0);
    EXPECT_EQ(model().index(), 0);
    for (const QVariant &row : *model().list()) {
        // The cast gives null for a plain catalog item, so this also proves that the row carries a
        // rating.
        const auto rated = std::dynamic_pointer_cast<RatingsItemVO>(row.value<std::shared_ptr<CatalogItemVO>>());
        ASSERT_TRUE(rated);
        EXPECT_FALSE(std::isnan(rated->predictedRating()));
    }

    // A top-25 feed fits one page of the smallest page size, so the model never pages it; the
    // road still starts where it is asked to.
    ASSERT_GT(total, 10);
    // The request goes straight to the bus with its own start index, past the model's paging.
    ASSERT_TRUE(page([&] {
        context->eventDispatcher().dispatchEvent(
                RequestDataEvent(RequestDataEvent::GET_BROWSE_DATA, 10, QVariant::fromValue(topDramas)));
    }));
    EXPECT_EQ(model().index(), 10);
    ASSERT_FALSE(ids().isEmpty());
    EXPECT_EQ(ids().first(), first.value(10));
    // For a feed of 25 titles this expects the 15 that follow the first ten.
    EXPECT_EQ(ids().size(), std::min(total - 10, 25));
    EXPECT_EQ(logContaining(u"Top25RSS"_s).size(), 1) << "the second page came from the loaded feed";
    EXPECT_EQ(model().lastRunGenre(), topDramas);
}

TEST_F(BrowseAgainstStandIn, EachFeedEntryShowsItsFeed)
{
    for (const QString &feed : {u"New Releases"_s, u"New Instant"_s, u"Top 100"_s}) {
        SCOPED_TRACE(feed.toStdString());
        const Node entry = at({feed});
        model().setSelectedGenre(entry);
        ASSERT_TRUE(page([&] { model().getModelData(); }));
        EXPECT_GT(model().total(), 0);
        // No request count is set in this test, so a page is expected to hold at most 25 rows.
        EXPECT_EQ(model().list()->size(), std::min(model().total(), 25));
        EXPECT_EQ(model().lastRunGenre(), entry);
        for (const QVariant &row : *model().list())
            EXPECT_FALSE(row.value<std::shared_ptr<CatalogItemVO>>()->titleRegular().isEmpty());
    }
    EXPECT_FALSE(logContaining(u"/ratings/title/predicted"_s).isEmpty());
}
