/*
 * Checks how the advanced search model keeps its criteria and its page in memory, in the key-value
 * store and in the requests it sends over the bus. The tests drive both sides by hand:
 * getModelData or a paging call sends the request, and setModel or getModelFailed plays the
 * answer. A page counts as fresh for the criteria held when it was asked for, so a test that needs
 * a fresh page requests and answers after its last setter. A restart is played by a second model
 * over a second store in the same folder, while bus, settings and clock stay shared.
 */
#include "ListFixture.h"

#include "models/AdvancedSearchModel.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using M = AdvancedSearchModel;

class AdvancedSearchModelTest : public ListFixture
{
protected:
    // As after a restart: a new model over the same file.
    std::unique_ptr<M> restarted()
    {
        // The model is built over a reference to this store, so the fixture owns the store and
        // outlives the model. Each call replaces the store of the call before; a model from an
        // earlier call must be gone by then.
        reopenedStore = reopened();
        return make<M>(reopenedStore.get());
    }

    // A page answered for the criteria held now.
    static void answer(M &model)
    {
        // The request goes first because it is what ties the coming page to the current criteria;
        // a page set after a setter without a new request would stay stale.
        model.getModelData();
        model.setModel(entries(2), 40, 0, 25);
    }

    std::unique_ptr<KeyValueStore> reopenedStore;
};

// One change of each criterion, the key it is stored under, and how the model reads it back.
struct Criterion
{
    const char *key;
    std::function<void(M &)> set;
    std::function<QVariant(const M &)> get;
    // Must differ from the default an empty store gives, or the setter would change nothing and
    // the page would stay fresh.
    QVariant changed;
};

QList<Criterion> criteria()
{
    QList<Criterion> list = {
            {"AdvancedSearchTerm", [](M &m) { m.setTerm(u"harbor"_s); }, [](const M &m) { return QVariant(m.term()); },
             u"harbor"_s},
            {"AdvancedSearchIncludeSynopsisSearch", [](M &m) { m.setIncludeSynopsisSearch(true); },
             [](const M &m) { return QVariant(m.includeSynopsisSearch()); }, true},
            {"AdvancedSearchReturnType", [](M &m) { m.setReturnType(M::BLU_RAY); },
             [](const M &m) { return QVariant(m.returnType()); }, M::BLU_RAY},
            {"AdvancedSearchSortBy", [](M &m) { m.setSortBy(M::RELEASE_YEAR); },
             [](const M &m) { return QVariant(m.sortBy()); }, M::RELEASE_YEAR},
            {"AdvancedSearchSortDirection", [](M &m) { m.setSortDirection(M::ASC); },
             [](const M &m) { return QVariant(m.sortDirection()); }, M::ASC},
    };
    // The named setters and getters of the eleven ratings, each against its own flag.
    const std::pair<std::function<void(M &, bool)>, std::function<bool(const M &)>> ratings[] = {
            {&M::setGEnabled, &M::gEnabled},         {&M::setTvYEnabled, &M::tvYEnabled},
            {&M::setTvY7Enabled, &M::tvY7Enabled},   {&M::setPGEnabled, &M::pgEnabled},
            {&M::setTvPGEnabled, &M::tvPgEnabled},   {&M::setPG13Enabled, &M::pg13Enabled},
            {&M::setTV14Enabled, &M::tv14Enabled},   {&M::setREnabled, &M::rEnabled},
            {&M::setNc17Enabled, &M::nc17Enabled},   {&M::setTvMaEnabled, &M::tvMaEnabled},
            {&M::setUREnabled, &M::urEnabled},
    };
    // Matched to the ratings above by position: the key at i belongs to the setter and getter at
    // i. A new rating goes to the same place in both arrays, and both need at least M::RatingCount
    // entries, the bound of the loop below. The uneven case, TVY beside Tv14, is part of the keys.
    static const char *const keys[] = {
            "AdvancedSearchGEnabled",    "AdvancedSearchTVYEnabled",  "AdvancedSearchTVY7Enabled",
            "AdvancedSearchPGEnabled",   "AdvancedSearchTvPGEnabled", "AdvancedSearchPG13Enabled",
            "AdvancedSearchTv14Enabled", "AdvancedSearchREnabled",    "AdvancedSearchNc17Enabled",
            "AdvancedSearchTvMaEnabled", "AdvancedSearchUREnabled",
    };
    for (int i = 0; i < M::RatingCount; ++i) {
        const auto &set = ratings[i].first;
        const auto &get = ratings[i].second;
        // The lambdas capture copies of the two functions, since ratings is a local array and is
        // gone once the list is returned.
        list.append({keys[i], [set](M &m) { set(m, true); }, [get](const M &m) { return QVariant(get(m)); }, true});
    }
    return list;
}

} // namespace

TEST_F(AdvancedSearchModelTest, AnEmptyStoreGivesTheDefaultCriteria)
{
    const auto model = make<M>();
    EXPECT_TRUE(model->term().isEmpty());
    EXPECT_FALSE(model->includeSynopsisSearch());
    // These three defaults are also what a stored value of the wrong kind falls back to, as the
    // table of stored cases further down expects.
    EXPECT_EQ(model->returnType(), M::INSTANT);
    EXPECT_EQ(model->sortBy(), M::AVERAGE_RATING);
    EXPECT_EQ(model->sortDirection(), M::DESC);
    for (int rating = 0; rating < M::RatingCount; ++rating)
        EXPECT_FALSE(model->ratingEnabled(M::Rating(rating))) << rating;
    EXPECT_TRUE(model->dataNeedsRefresh()) << "no page yet";
}

TEST_F(AdvancedSearchModelTest, EachCriterionIsStoredUnderItsKeyMarksThePageAndComesBackAfterARestart)
{
    for (const Criterion &c : criteria()) {
        SCOPED_TRACE(c.key);
        // Without this the criterion changed in the pass before would still be stored and would
        // mix with the one under test.
        store->clear();
        {
            const auto model = make<M>();
            answer(*model);
            // The page has to be fresh here, otherwise the stale mark seen after the setter would
            // prove nothing.
            ASSERT_FALSE(model->dataNeedsRefresh());
            c.set(*model);
            EXPECT_EQ(c.get(*model), c.changed);
            EXPECT_TRUE(model->dataNeedsRefresh());
            EXPECT_EQ(store->value(QString::fromLatin1(c.key)), c.changed);
        }
        const auto again = restarted();
        EXPECT_EQ(c.get(*again), c.changed);
        EXPECT_TRUE(again->dataNeedsRefresh()) << "the change mark is kept too";
    }
}

TEST_F(AdvancedSearchModelTest, AValueAlreadyHeldChangesAndWritesNothing)
{
    const auto model = make<M>();
    answer(*model);
    // Taken after the answer, because setting a page writes keys of its own.
    const QStringList keys = store->keys();
    // A null string equals the empty term held by default, so this is no change either.
    model->setTerm(QString());
    model->setReturnType(M::INSTANT);
    model->setSortBy(M::AVERAGE_RATING);
    model->setSortDirection(M::DESC);
    model->setGEnabled(false);
    model->setIncludeSynopsisSearch(false);
    EXPECT_FALSE(model->dataNeedsRefresh());
    EXPECT_EQ(store->keys(), keys);
    // Equal key lists would also result if the term had been stored from the start; this shows
    // that a default is not written at all.
    EXPECT_FALSE(store->contains(u"AdvancedSearchTerm"_s));
}

// A format or a direction the catalog does not know is no criterion: the setter holds none, and a
// stored one reads back as the default.
TEST_F(AdvancedSearchModelTest, UnknownFormatsAndDirectionsAreNeverHeld)
{
    const auto model = make<M>();
    model->setReturnType(u"Instant/Available eq true or Rating eq 'R'"_s);
    EXPECT_TRUE(model->returnType().isEmpty());
    model->setSortDirection(u"desc,Name"_s);
    EXPECT_TRUE(model->sortDirection().isEmpty());
    model->setReturnType(u"instant"_s);
    EXPECT_TRUE(model->returnType().isEmpty()) << "the names are the catalog's, case and all";

    struct Case
    {
        const char *key;
        QVariant stored;
        std::function<QVariant(const M &)> get;
        QVariant expected;
    };
    const auto returnType = [](const M &m) { return QVariant(m.returnType()); };
    const auto sortBy = [](const M &m) { return QVariant(m.sortBy()); };
    const auto direction = [](const M &m) { return QVariant(m.sortDirection()); };
    // The kind of the stored value counts as much as its text: the number 42 does not become the
    // term "42", and the text "yes" does not switch a rating on. The DVD and ASC rows are the
    // counterpart, showing that known values do get through and that the default is not simply
    // returned each time.
    const Case cases[] = {
            {"AdvancedSearchReturnType", u"Dvd/Available eq true) or (1 eq 1"_s, returnType, M::INSTANT},
            {"AdvancedSearchReturnType", u""_s, returnType, M::INSTANT},
            {"AdvancedSearchReturnType", 3, returnType, M::INSTANT},
            {"AdvancedSearchReturnType", M::DVD, returnType, M::DVD},
            {"AdvancedSearchSortDirection", u"asc&$top=500"_s, direction, M::DESC},
            {"AdvancedSearchSortDirection", true, direction, M::DESC},
            {"AdvancedSearchSortDirection", M::ASC, direction, M::ASC},
            // Kept: an order the query does not know orders nothing.
            {"AdvancedSearchSortBy", u"Name desc"_s, sortBy, u"Name desc"_s},
            {"AdvancedSearchSortBy", QVariantList{1}, sortBy, M::AVERAGE_RATING},
            {"AdvancedSearchTerm", 42, [](const M &m) { return QVariant(m.term()); }, u""_s},
            {"AdvancedSearchREnabled", u"yes"_s, [](const M &m) { return QVariant(m.rEnabled()); }, false},
            {"AdvancedSearchParamsChanged", u"true"_s, [](const M &m) { return QVariant(m.dataNeedsRefresh()); },
             false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored.toString().toStdString());
        store->clear();
        {
            // A fresh page, so that only the stored change mark could make it stale.
            const auto seed = make<M>();
            answer(*seed);
        }
        // Written past the model, after the seed has stored its page, so that the next model finds
        // it when it is made. In the last case it replaces the seed's own change mark; were the
        // text "true" taken as a flag, the fresh page would read as stale.
        store->setValue(QString::fromLatin1(c.key), c.stored);
        const auto model = make<M>();
        EXPECT_EQ(c.get(*model), c.expected);
    }
}

TEST_F(AdvancedSearchModelTest, APageAskedForEarlierCriteriaIsShownButStaysStale)
{
    const auto model = make<M>();
    model->setTerm(u"lantern"_s);
    model->getModelData();
    // This setter runs between request and answer, so the answer below is for the term alone. The
    // page is taken and shown, but the mark has to survive it, in the model and in the store.
    model->setPGEnabled(true); // while the page is on its way
    model->setModel(entries(3), 3, 0, 25);
    EXPECT_FALSE(model->loading());
    ASSERT_TRUE(model->list());
    EXPECT_EQ(model->list()->size(), 3);
    EXPECT_TRUE(model->dataNeedsRefresh());
    EXPECT_TRUE(restarted()->dataNeedsRefresh());

    // This request goes out with the rating already set, so its answer matches the criteria held
    // and takes the mark off.
    model->getRefresh();
    model->setModel(entries(1), 1, 0, 25);
    EXPECT_FALSE(model->dataNeedsRefresh());
    EXPECT_FALSE(restarted()->dataNeedsRefresh());
}

TEST_F(AdvancedSearchModelTest, AFailureLeavesTheChangeMarkOn)
{
    const auto model = make<M>();
    answer(*model);
    model->setTerm(u"meadow"_s);
    // Listening starts after the first answer and the setter, so the log holds just the failing
    // request.
    log.listen(bus, {ModelUpdateEvent::ADVANCED_SEARCH_MODEL_LOADING_CHANGE, RequestDataEvent::GET_ADVANCED_SEARCH_DATA});
    model->getModelData();
    model->getModelFailed();
    EXPECT_EQ(log.lines, (QStringList{u"advancedSearchModelLoadingChange true"_s, u"getAdvancedSearchData 0"_s,
                                      u"advancedSearchModelLoadingChange false"_s}));
    EXPECT_FALSE(model->list());
    EXPECT_TRUE(model->dataNeedsRefresh());
}

TEST_F(AdvancedSearchModelTest, EveryPageRequestCarriesTheTerm)
{
    const auto model = make<M>();
    // The apostrophe shows that the request carries the term as typed, without doubling or
    // escaping it.
    model->setTerm(u"o'brien"_s);
    QStringList terms;
    bus.addEventListener(RequestDataEvent::GET_ADVANCED_SEARCH_DATA, this, [&](const Event &event) {
        const auto &request = static_cast<const RequestDataEvent &>(event);
        terms << QString::number(request.startIndex()) + u' ' + request.term().toString();
    });
    model->getModelData();
    model->setModel(entries(25), 60, 0, 25);
    model->getNext();
    model->setModel(entries(25), 60, 25, 25);
    // No answer is given from here on, so the index stays at 25, where the last page was set: last
    // asks for 60 - 25 = 35, previous for 25 - 25 = 0 and refresh for 25 again.
    model->getLast();
    model->getPrevious();
    model->getRefresh();
    EXPECT_EQ(terms, (QStringList{u"0 o'brien"_s, u"25 o'brien"_s, u"35 o'brien"_s, u"0 o'brien"_s,
                                  u"25 o'brien"_s}));
}

TEST_F(AdvancedSearchModelTest, ThePageIsKeptUnderItsOwnKeysAndAgesInAnHour)
{
    {
        const auto model = make<M>();
        model->getModelData(30);
        // Rows 31 and 32 of 32. The index is kept as given and not moved back to fill a page of
        // 25.
        model->setModel(entries(2), 32, 30, 25);
        EXPECT_EQ(store->value(u"AdvancedSearchIndex"_s), 30);
        // The other lists store their index under CurrentIndex after their prefix; this model uses
        // Index alone.
        EXPECT_FALSE(store->contains(u"AdvancedSearchCurrentIndex"_s));
        EXPECT_EQ(store->value(u"AdvancedSearchTotalResults"_s), 32);
        EXPECT_EQ(store->value(u"AdvancedSearchNumberOfResults"_s), 25);
        EXPECT_EQ(store->value(u"AdvancedSearchList"_s).toList().size(), 2);
        EXPECT_EQ(store->value(u"AdvancedSearchParamsChanged"_s), false);
    }
    const auto model = restarted();
    EXPECT_EQ(model->index(), 30);
    EXPECT_EQ(titlesOf(model->list()), (QStringList{u"Title 1"_s, u"Title 2"_s}));
    EXPECT_FALSE(model->dataNeedsRefresh());
    // The extra millisecond takes the age past the hour and not just up to it.
    clock.now += 3600000 + 1;
    EXPECT_TRUE(model->dataNeedsRefresh());
}

TEST_F(AdvancedSearchModelTest, ClearingDropsThePageAndTheCriteriaHeldButNotThoseStored)
{
    const auto model = make<M>();
    model->setTerm(u"harbor"_s);
    model->setReturnType(M::DVD);
    model->setTvMaEnabled(true);
    answer(*model);
    model->clearModel();
    EXPECT_FALSE(model->list());
    EXPECT_EQ(model->total(), 0);
    EXPECT_TRUE(model->term().isEmpty());
    // Clearing leaves the criteria empty; it does not go back to INSTANT and AVERAGE_RATING, the
    // defaults of an empty store.
    EXPECT_TRUE(model->returnType().isEmpty());
    EXPECT_TRUE(model->sortBy().isEmpty());
    EXPECT_FALSE(model->tvMaEnabled());
    EXPECT_TRUE(model->dataNeedsRefresh());
    EXPECT_NE(store->value(u"AdvancedSearchList"_s).typeId(), QMetaType::QVariantList);
    // The stored mark is off, so the model is stale here because it has no page, not because of a
    // change.
    EXPECT_EQ(store->value(u"AdvancedSearchParamsChanged"_s), false);

    const auto again = restarted();
    EXPECT_FALSE(again->list());
    EXPECT_EQ(again->term(), u"harbor"_s);
    EXPECT_EQ(again->returnType(), M::DVD);
    EXPECT_TRUE(again->tvMaEnabled());
}
