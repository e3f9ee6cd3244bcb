/*
 * Drives the recommendations model and the unavailable disc queue model through a shared fixture
 * that supplies the event bus, the store and generated rows. Pages are handed in with setModel in
 * place of a server reply, and the tests then read the events heard on the bus, the stored list or
 * the rows themselves. Title states are told apart by a short url, so merging states into rows can
 * be checked as a plain list of strings.
 */
#include "ListFixture.h"

#include "models/RecommendationsModel.h"
#include "models/UnavailableDiscQueueModel.h"
#include "webapis/vo/TitleStateVO.h"

using namespace Qt::StringLiterals;

namespace {

class ReadOnlyModels : public ListFixture
{
protected:
    static std::shared_ptr<TitleStateVO> state(const QString &url)
    {
        auto made = std::make_shared<TitleStateVO>();
        made->url = url;
        return made;
    }
    // A row whose state is null reads as "none", which keeps a cleared state distinct from one
    // that was left at its old value.
    static QString stateOf(const QVariant &row)
    {
        const auto item = itemOf(row);
        return item->titleState() ? item->titleState()->url : u"none"_s;
    }
};

// With the quick add and remove setting off, a page is announced as it arrives.
TEST_F(ReadOnlyModels, RecommendationsEndLoadingThenAnnounceThePage)
{
    const auto model = make<RecommendationsModel>();
    // The title state request is listened for as well, so its absence from the expected lines is
    // part of the check.
    log.listen(bus, {RequestDataEvent::GET_RECOMMENDATIONS_DATA, RequestDataEvent::GET_RECOMMENDATIONS_TITLE_STATE_DATA,
                     ModelUpdateEvent::RECOMMENDATIONS_MODEL_LOADING_CHANGE,
                     ModelUpdateEvent::RECOMMENDATIONS_MODEL_CHANGE});
    model->getModelData();
    model->setModel(entries(3), 3, 0, 25);
    EXPECT_EQ(log.lines, (QStringList{u"recommendationsModelLoadingChange true"_s, u"getRecommendationsData 0"_s,
                                      u"recommendationsModelLoadingChange false"_s, u"recommendationsModelChange"_s}));
    EXPECT_EQ(store->value(u"RecommendationsList"_s).toList().size(), 3);
}

TEST_F(ReadOnlyModels, TitleStatesGoToTheRowsInOrderAsFarAsBothReach)
{
    struct Case
    {
        const char *name;
        QVariantList states;
        QStringList expected;
    };
    // States are matched to rows by position, up to the end of the shorter list. With three rows a
    // fourth state is dropped, and with one state the second and third rows keep "old". A value
    // that holds no state still uses up its position and clears that row, hence none, s2, old.
    const Case cases[] = {
            {"more states than rows",
             {QVariant::fromValue(state(u"s1"_s)), QVariant::fromValue(state(u"s2"_s)),
              QVariant::fromValue(state(u"s3"_s)), QVariant::fromValue(state(u"s4"_s))},
             {u"s1"_s, u"s2"_s, u"s3"_s}},
            {"fewer states than rows", {QVariant::fromValue(state(u"s1"_s))}, {u"s1"_s, u"old"_s, u"old"_s}},
            {"an entry that is not a state",
             {QVariant(u"s1"_s), QVariant::fromValue(state(u"s2"_s))},
             {u"none"_s, u"s2"_s, u"old"_s}},
            {"no states", {}, {u"old"_s, u"old"_s, u"old"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto model = make<RecommendationsModel>();
        const QVariantList rows = entries(3);
        for (const QVariant &row : rows)
            itemOf(row)->titleState() = state(u"old"_s);
        model->setModel(rows, 3, 0, 25);
        model->getNext(); // nothing to page to; the flag stays as it was
        // Listening starts after the page is in, so the log holds just the events caused by the
        // title states.
        BusLog heard;
        heard.listen(bus, {ModelUpdateEvent::RECOMMENDATIONS_MODEL_LOADING_CHANGE,
                           ModelUpdateEvent::RECOMMENDATIONS_MODEL_CHANGE});
        model->setModelWithTitleStates(c.states);
        QStringList states;
        for (const QVariant &row : *model->list())
            states.append(stateOf(row));
        EXPECT_EQ(states, c.expected);
        EXPECT_EQ(heard.lines,
                  (QStringList{u"recommendationsModelLoadingChange false"_s, u"recommendationsModelChange"_s}));
        // The log ends with this pass of the loop while the bus carries on, so its listeners are
        // detached first.
        bus.removeAllEventListeners(&heard);
    }
}

TEST_F(ReadOnlyModels, ASavedTitleIsFoundByItsTitleAmongTheQueueEntriesOfThePage)
{
    const auto model = make<UnavailableDiscQueueModel>();
    EXPECT_EQ(model->findQueueItemByNetflixId(entry(1)->netflixId()), nullptr) << "no page";

    // This title has the same id as the queue entries and stands before them, so a search by id
    // alone would stop here. The twin repeats the id once more, and the pointer comparison below
    // shows that the earlier of two matching queue entries wins.
    auto plain = std::make_shared<CatalogItemVO>();
    plain->netflixId() = entry(2)->netflixId();
    const auto second = entry(2);
    const auto twin = entry(2);
    model->setModel({row(entry(1)), row(plain), row(second), row(twin)}, 4, 0, 25);
    EXPECT_EQ(model->findQueueItemByNetflixId(second->netflixId()), second) << "the first queue entry, not the title";
    EXPECT_EQ(model->findQueueItemByNetflixId(u"https://api.test/catalog/titles/movies/9"_s), nullptr);
}

} // namespace
