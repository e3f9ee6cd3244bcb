/*
 * Checks how the browse model asks for pages, which node a page belongs to, when a page is stale,
 * and what is read back after a restart. No service takes part: a request leaves the model as an
 * event, which log and terms record, and the test plays the answer through setModel(),
 * getModelFailed() or the setter for the categories. A node has to be selected before the answer
 * arrives, because the model remembers the selected node as that of the page. The fixture's clock
 * moves only when a test moves it.
 */
#include "models_lists/ListFixture.h"

#include "models/BrowseModel.h"
#include "services/GenreTree.h"
#include "webapis/vo/TitleStateVO.h"

using namespace Qt::StringLiterals;

namespace {

// In milliseconds, the unit of clock.now.
constexpr qint64 Minute = 60 * 1000;
constexpr qint64 Hour = 60 * Minute;

// Each call makes a new object, so two nodes with the same values are equal for asksTheSameAs()
// but differ as pointers. The tests use both comparisons.
std::shared_ptr<CategoryVO> node(const QString &term, const QString &genre, const QString &filter = {},
                                 const QString &orderBy = {})
{
    auto made = std::make_shared<CategoryVO>();
    made->term = term;
    made->genre = genre;
    made->filter = filter;
    made->orderBy = orderBy;
    return made;
}

class BrowseModelTest : public ListFixture
{
protected:
    void SetUp() override
    {
        // The model is made before the listeners are added, so events sent while it is built would
        // not appear in the log.
        model = make<BrowseModel>();
        log.listen(bus, {RequestDataEvent::GET_BROWSE_DATA, ModelUpdateEvent::BROWSE_MODEL_LOADING_CHANGE,
                         ModelUpdateEvent::BROWSE_MODEL_CHANGE});
        // The log line shows just the index of a request. The node itself is kept here as a
        // pointer, so a test can tell whether the very node selected was sent.
        bus.addEventListener(RequestDataEvent::GET_BROWSE_DATA, this, [this](const Event &event) {
            terms.append(static_cast<const RequestDataEvent &>(event).term().value<std::shared_ptr<CategoryVO>>());
        });
    }

    // A page of three titles for the selected node.
    void answer(int index = 0) { model->setModel(entries(3), 80, index, 25); }

    std::unique_ptr<BrowseModel> model;
    QList<std::shared_ptr<CategoryVO>> terms;
};

} // namespace

TEST_F(BrowseModelTest, EveryPageRequestCarriesTheSelectedNodeAndKeepsThePage)
{
    const auto dramas = node(u"All"_s, u"Dramas"_s);
    model->setSelectedGenre(dramas);
    model->getModelData();
    // Loading is announced before the request goes out, and a request without an index starts at
    // 0.
    EXPECT_EQ(log.lines, (QStringList{u"browseModelLoadingChange true"_s, u"getBrowseData 0"_s}));
    answer(25);
    ASSERT_TRUE(model->list());
    EXPECT_FALSE(model->loading());

    log.lines.clear();
    model->getNext();
    model->getPrevious();
    model->getFirst();
    model->getLast();
    model->getIndex(40);
    model->getRefresh();
    // The page starts at 25, holds 25 rows and belongs to a total of 80. Next is 25 + 25 = 50,
    // previous 25 - 25 = 0, and last 80 - 25 = 55, which gives a full final page. No answer
    // arrives in between, so each request is worked out from 25 and the refresh asks for 25 again.
    EXPECT_EQ(log.lines.filter(u"getBrowseData"_s),
              (QStringList{u"getBrowseData 50"_s, u"getBrowseData 0"_s, u"getBrowseData 0"_s,
                           u"getBrowseData 55"_s, u"getBrowseData 40"_s, u"getBrowseData 25"_s}));
    // One request from getModelData() and the six above.
    EXPECT_EQ(terms.size(), 7);
    for (const auto &term : terms)
        EXPECT_EQ(term, dramas);
    EXPECT_EQ(titlesOf(model->list()).size(), 3) << "the page stays on show while the next is asked for";
}

TEST_F(BrowseModelTest, ARefreshForAnotherNodeThanThePagesStartsAtTheTop)
{
    const auto dramas = node(u"All"_s, u"Dramas"_s);
    model->setSelectedGenre(dramas);
    model->getModelData(25);
    answer(25);
    model->setSelectedGenre(node(u"All"_s, u"Comedies"_s));
    // The first refresh has another node selected than the one the page came from, so index 25
    // would mean nothing there and it starts at 0. The second selects a new object with the values
    // of the page's node, and that is enough to keep 25.
    log.lines.clear();
    model->getRefresh();
    model->setSelectedGenre(node(u"All"_s, u"Dramas"_s));
    model->getRefresh();
    EXPECT_EQ(log.lines.filter(u"getBrowseData"_s), (QStringList{u"getBrowseData 0"_s, u"getBrowseData 25"_s}));
}

TEST_F(BrowseModelTest, APageIsStaleAfterSevenHoursOrForANodeThatAsksOtherwise)
{
    const auto allDramas = node(u"All"_s, u"Dramas"_s, u"Instant/Available eq true"_s);
    model->setSelectedGenre(allDramas);
    EXPECT_TRUE(model->dataNeedsRefresh()) << "no page";
    answer();
    // The selected node becomes the page's node when the answer is set, and it is the same object,
    // not a copy.
    EXPECT_EQ(model->lastRunGenre(), allDramas);
    EXPECT_FALSE(model->dataNeedsRefresh());

    // The clock stands still through these cases, so the result depends on the node alone. A
    // difference in any one of term, genre, filter or order makes the page stale, and so does
    // having no selection.
    const struct
    {
        const char *name;
        std::shared_ptr<CategoryVO> selected;
        bool stale;
    } cases[] = {
        {"an equal node made elsewhere", node(u"All"_s, u"Dramas"_s, u"Instant/Available eq true"_s), false},
        {"All of another genre", node(u"All"_s, u"Comedies"_s, u"Instant/Available eq true"_s), true},
        {"another term", node(u"Top Rated"_s, u"Dramas"_s, u"Instant/Available eq true"_s), true},
        {"another filter", node(u"All"_s, u"Dramas"_s), true},
        {"another order", node(u"All"_s, u"Dramas"_s, u"Instant/Available eq true"_s, u"AverageRating desc"_s), true},
        {"none selected", nullptr, true},
    };
    for (const auto &c : cases) {
        model->setSelectedGenre(c.selected);
        EXPECT_EQ(model->dataNeedsRefresh(), c.stale) << c.name;
    }

    model->setSelectedGenre(allDramas);
    // 7 h - 1 min = 6 h 59 min is still fresh; two more minutes make 7 h 1 min, which is stale.
    // Selecting other nodes in the meantime has not renewed the page's age.
    clock.now += 7 * Hour - Minute;
    EXPECT_FALSE(model->dataNeedsRefresh()) << "six hours and fifty-nine minutes";
    clock.now += 2 * Minute;
    EXPECT_TRUE(model->dataNeedsRefresh());
}

TEST_F(BrowseModelTest, ThePageAndItsNodeSurviveARestartTheSelectionDoesNot)
{
    const auto root = GenreTree::build();
    // Taken by position in the tree, so the next line makes sure that it is still the node the
    // test is about.
    const auto topComedies = root->children()->at(7)->children()->at(1);
    ASSERT_EQ(topComedies->genre, u"Comedies"_s);
    model->setMainGenre(root);
    model->setSelectedGenre(topComedies);
    answer(25);
    model->setCategoriesData(*root->children());

    // The second model reads a reopened store while the first stays alive for comparison. The
    // store is declared before the model that uses it and so is destroyed after it.
    const auto disk = reopened();
    const auto again = make<BrowseModel>(disk.get());
    EXPECT_FALSE(again->selectedGenre());
    EXPECT_EQ(titlesOf(again->list()), titlesOf(model->list()));
    EXPECT_EQ(again->index(), 25);
    EXPECT_EQ(again->total(), 80);
    ASSERT_TRUE(again->lastRunGenre());
    EXPECT_TRUE(again->lastRunGenre()->asksTheSameAs(*topComedies));
    // The page's node comes back on its own, without the tree above it. That does no harm to the
    // comparison with the original, which does not need the parent.
    EXPECT_TRUE(again->lastRunGenre()->parent.expired());
    ASSERT_TRUE(again->mainGenre());
    EXPECT_EQ(again->mainGenre()->children()->size(), 22);
    // The clock has not moved since the tree was set, so the stored time has to equal it to the
    // millisecond.
    EXPECT_EQ(again->lastRequestMainGenre().toMSecsSinceEpoch(), clock.now);
    ASSERT_TRUE(again->categoriesList());
    EXPECT_EQ(again->categoriesList()->size(), 22);
    EXPECT_EQ(again->lastCategoriesRequest().toMSecsSinceEpoch(), clock.now);

    // An equal node selected after the restart is served the stored page.
    again->setSelectedGenre(node(u"Top Rated"_s, u"Comedies"_s, u"AverageRating gt 4"_s, u"AverageRating desc"_s));
    // Neither the object nor its parent is the one from before the restart; equal values are
    // enough.
    EXPECT_FALSE(again->dataNeedsRefresh());
}

TEST_F(BrowseModelTest, StoredValuesOfAnotherShapeReadAsMissing)
{
    // A string is put where lists, nodes, times and a number are expected. The model is made
    // afterwards, so it meets these values as it would at a start, and has to fall back to null,
    // an invalid time or 0.
    for (const QString &key : {u"BrowseList"_s, u"BrowseLastRunGenre"_s, u"BrowseMainGenre"_s,
                               u"BrowseCategoriesList"_s, u"BrowseLastRequest"_s, u"BrowseLastRequestMainGenre"_s,
                               u"BrowseLastCategoriesRequest"_s, u"BrowseCurrentIndex"_s})
        store->setValue(key, u"not this"_s);
    const auto read = make<BrowseModel>();
    EXPECT_FALSE(read->list());
    EXPECT_FALSE(read->lastRunGenre());
    EXPECT_FALSE(read->mainGenre());
    EXPECT_FALSE(read->categoriesList());
    EXPECT_FALSE(read->lastRequest().isValid());
    EXPECT_FALSE(read->lastRequestMainGenre().isValid());
    EXPECT_EQ(read->index(), 0);
    // A node is selected so that the missing page, and not a missing selection, is the reason for
    // the refresh.
    read->setSelectedGenre(node(u"All"_s, u"Dramas"_s));
    EXPECT_TRUE(read->dataNeedsRefresh());
}

TEST_F(BrowseModelTest, AFailureEndsLoadingAndKeepsThePageAndItsNode)
{
    const auto dramas = node(u"All"_s, u"Dramas"_s);
    model->setSelectedGenre(dramas);
    answer();
    model->setSelectedGenre(node(u"All"_s, u"Comedies"_s));
    model->getModelData();
    ASSERT_TRUE(model->loading());
    model->getModelFailed();
    EXPECT_FALSE(model->loading());
    EXPECT_EQ(titlesOf(model->list()).size(), 3);
    // The node of the page changes with an answer, not with a selection or a request. After the
    // failure it therefore still matches the rows on show.
    EXPECT_EQ(model->lastRunGenre(), dramas);
}

TEST_F(BrowseModelTest, TitleStatesGoToTheRowsAtTheirPositions)
{
    model->setSelectedGenre(node(u"All"_s, u"Dramas"_s));
    answer();
    const auto kept = std::make_shared<TitleStateVO>();
    // Marks the third row, so that a state overwritten or cleared by a shorter list would be
    // noticed.
    itemOf(model->list()->at(2))->titleState() = kept;

    QVariantList states;
    for (int i = 0; i < 2; ++i)
        states << QVariant::fromValue(std::make_shared<TitleStateVO>());
    model->setModelWithTitleStates(states);
    EXPECT_EQ(itemOf(model->list()->at(0))->titleState(), states[0].value<std::shared_ptr<TitleStateVO>>());
    EXPECT_EQ(itemOf(model->list()->at(1))->titleState(), states[1].value<std::shared_ptr<TitleStateVO>>());
    EXPECT_EQ(itemOf(model->list()->at(2))->titleState(), kept) << "fewer states: the rest keep theirs";

    // These are added to the two already there, which makes five states for three rows. The third
    // row now gets states[2], and the two left over have no row to go to.
    for (int i = 0; i < 3; ++i)
        states << QVariant::fromValue(std::make_shared<TitleStateVO>());
    log.lines.clear();
    model->setModelWithTitleStates(states);
    EXPECT_EQ(itemOf(model->list()->at(2))->titleState(), states[2].value<std::shared_ptr<TitleStateVO>>());
    // The end of loading is announced before the change, even though no request was out at that
    // point.
    EXPECT_EQ(log.lines, (QStringList{u"browseModelLoadingChange false"_s, u"browseModelChange"_s}));
}

TEST_F(BrowseModelTest, SettingTheEntriesEndsTheSharedLoadingFlag)
{
    // The fixture's log does not listen for the events of the categories, so they get a log of
    // their own.
    BusLog categories;
    categories.listen(bus, {ModelUpdateEvent::BROWSE_CATEGORIES_MODEL_LOADING_CHANGE,
                            ModelUpdateEvent::BROWSE_CATEGORIES_MODEL_CHANGE});
    model->setSelectedGenre(node(u"All"_s, u"Dramas"_s));
    // Puts the model into loading through a page request. Setting the categories then ends it,
    // although no page has arrived, because both share one flag.
    model->getModelData();
    const auto root = GenreTree::build();
    model->setCategoriesData(*root->children());
    EXPECT_FALSE(model->loading());
    EXPECT_EQ(categories.lines,
              (QStringList{u"browseCategoriesModelLoadingChange false"_s, u"browseCategoriesModelChange"_s}));
    // The same node object as in the tree, not a copy.
    EXPECT_EQ(model->categoriesList()->first(), root->children()->first());
}
