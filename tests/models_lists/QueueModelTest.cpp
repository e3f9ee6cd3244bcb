/*
 * Tests the queue models, which hold a fetched queue in memory and cut their pages out of it, and
 * the index that finds a title's place in that queue. The fixture answers a request at once while
 * the model holds the entire queue; otherwise it counts a fetch, and the test supplies the rows
 * through setModel. Confirmed adds, moves and removals then edit the held queue, and the tests
 * compare its order, its numbering, the page on show and the notices sent. Separate tests cover a
 * queue marked dirty and one fetched in part. The last test drives the index without a model and
 * checks it against a plain search of the list.
 */
#include "ListFixture.h"

#include "models/DiscQueueModel.h"
#include "models/InstantQueueModel.h"
#include "models/QueueIndex.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A disc queue model with what the get-data command does: a whole queue held is cut from memory
// within the request's dispatch; otherwise the request is only noted, as if sent.
class QueueModel : public ListFixture
{
protected:
    void SetUp() override
    {
        // Registered before the answering listener, so that the request is logged ahead of the
        // notices its answer sets off.
        log.listen(bus, {RequestDataEvent::GET_DISC_QUEUE_DATA, ModelUpdateEvent::DISC_QUEUE_MODEL_LOADING_CHANGE,
                         ModelUpdateEvent::DISC_QUEUE_MODEL_CHANGE, ModelUpdateEvent::DISC_QUEUE_DIRTY});
        // Looks up the model member at each request, so a test may put another model there and it
        // will be served as well.
        bus.addEventListener(RequestDataEvent::GET_DISC_QUEUE_DATA, this, [this](const Event &event) {
            const int start = static_cast<const RequestDataEvent &>(event).startIndex();
            if (model->holdsEntireQueue())
                model->setModel(model->entireListResults(), int(model->entireList()->size()), start,
                                settings.requestCount());
            else
                ++fetches;
        });
    }

    // The answer of a fetch of a queue of n entries, as at a start-up load.
    void fetched(int n, int index = 0, int perPage = 500)
    {
        // Without this a queue still held would answer the request from memory. Dropping it makes
        // each call count as exactly one fetch, which the later checks of fetches rely on.
        model->dropEntireList();
        model->getModelData(index);
        model->setModel(entries(n), n, index, perPage);
        log.lines.clear();
    }

    QStringList heldTitles() const
    {
        // Needs a held queue, as the list is dereferenced; the same goes for numberedFromOne.
        QStringList titles;
        for (const auto &held : *model->entireList())
            titles.append(held->titleShort());
        return titles;
    }
    bool numberedFromOne() const
    {
        // Places count from 0 and positions from 1, so the entry at place 0 must carry 1. An entry
        // left without a position holds NaN, which equals nothing and fails here.
        for (qsizetype place = 0; place < model->entireList()->size(); ++place)
            if (model->entireList()->at(place)->queuePosition() != double(place + 1))
                return false;
        return true;
    }
    static QStringList titles(std::initializer_list<int> numbers)
    {
        QStringList list;
        for (int n : numbers)
            list.append(u"Title "_s + QString::number(n));
        return list;
    }
    static std::shared_ptr<QueueItemVO> answered(int title, double position)
    {
        // Has the ids of entry(title), so the model can match it with a held row, but it is a new
        // object with a position of its own, which may be NaN for none.
        auto item = entry(title);
        item->queuePosition() = position;
        item->availabilityLabel() = u"from the server"_s;
        return item;
    }

    std::unique_ptr<DiscQueueModel> model = make<DiscQueueModel>();
    int fetches = 0;
};

TEST_F(QueueModel, AFetchedQueueIsHeldAndPagedFromMemoryWithinTheRequest)
{
    // Nothing is held yet, so this request is noted as a fetch and the next line plays its answer.
    model->getModelData();
    EXPECT_EQ(fetches, 1);
    model->setModel(entries(60), 60, 0, 500);
    EXPECT_EQ(titlesOf(model->list()).size(), 25);
    EXPECT_EQ(titlesOf(model->list()).first(), u"Title 1"_s);
    EXPECT_EQ(model->total(), 60);
    EXPECT_EQ(model->pageSize(), 25);
    EXPECT_TRUE(model->holdsEntireQueue());
    log.lines.clear();

    model->getNext();
    // The answer's two notices come before getNext returns, which is why the loading flag is
    // already down on the next check.
    EXPECT_EQ(log.lines, (QStringList{u"discQueueModelLoadingChange true"_s, u"getDiscQueueData 25"_s,
                                      u"discQueueModelLoadingChange false"_s, u"discQueueModelChange"_s}));
    EXPECT_FALSE(model->loading());
    // The furthest start is 60 - 25 = 35, so the second step moves by 10 and shows rows 36 to 60.
    model->getNext();
    EXPECT_EQ(model->index(), 35);
    EXPECT_EQ(titlesOf(model->list()).first(), u"Title 36"_s);
    EXPECT_EQ(titlesOf(model->list()).last(), u"Title 60"_s);
    EXPECT_EQ(fetches, 1);
}

TEST_F(QueueModel, ThePageSizeIsTheSmallerOfTheSettingAndTheAnswers)
{
    struct Case
    {
        int setting, perPage, expected;
    };
    // A size of 0 in the answer sets no limit, so the setting of 25 holds; taken as the smaller
    // number it would give empty pages.
    for (const Case &c : {Case{100, 500, 100}, Case{100, 50, 50}, Case{25, 0, 25}}) {
        SCOPED_TRACE(c.perPage);
        settings.setRequestCount(c.setting);
        // A new model holds no queue, so the request is not answered with the rows of the case
        // before.
        model = make<DiscQueueModel>();
        model->getModelData();
        model->setModel(entries(120), 120, 0, c.perPage);
        EXPECT_EQ(model->pageSize(), c.expected);
        EXPECT_EQ(model->list()->size(), c.expected);
    }
}

TEST_F(QueueModel, ACutAtOrPastTheEndIsAnEmptyPage)
{
    fetched(10);
    // Ten entries have places 0 to 9, so 10 is the first start past the end and 40 lies well
    // beyond it. Both give an empty page, which is not the same as having none.
    model->setModel(model->entireListResults(), 10, 10, 25);
    ASSERT_TRUE(model->list());
    EXPECT_TRUE(model->list()->isEmpty());
    model->setModel(model->entireListResults(), 10, 40, 25);
    ASSERT_TRUE(model->list());
    EXPECT_TRUE(model->list()->isEmpty());
}

TEST_F(QueueModel, ConfirmedAddsAndMovesTakeTheServersPositionAndRenumber)
{
    struct Case
    {
        const char *name;
        std::shared_ptr<QueueItemVO> item;
        QStringList first; // the head of the held queue after the edit
        qsizetype length;
    };
    // A held title is taken out first and then put in at its position. For 5 to 2, taking it out
    // leaves 1 2 3 4 6, and position 2 is place 1, which gives 1 5 2 3 4 6 and the same length. A
    // title not held makes the queue longer by one.
    const Case cases[] = {
            {"move of 5 to 2", answered(5, 2), titles({1, 5, 2, 3, 4, 6}), 10},
            {"add at the bottom", answered(11, 11), titles({1, 2, 3, 4, 5, 6}), 11},
            {"add at the top", answered(11, 1), titles({11, 1, 2, 3, 4, 5}), 11},
            {"a position below 1 is the top", answered(4, 0), titles({4, 1, 2, 3, 5, 6}), 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fetched(10);
        model->addQueueItem(c.item);
        EXPECT_EQ(heldTitles().mid(0, 6), c.first);
        EXPECT_EQ(model->entireList()->size(), c.length);
        EXPECT_EQ(model->total(), c.length);
        EXPECT_TRUE(numberedFromOne());
        EXPECT_EQ(model->getTitleByNetflixId(c.item->netflixId()), c.item) << "the held row is the server's";
        EXPECT_EQ(log.lines, QStringList{u"discQueueModelChange"_s});
        // The page on show is cut again after the edit, so it follows the held queue without
        // another request.
        EXPECT_EQ(titlesOf(model->list()), heldTitles().mid(0, 25));
    }
    EXPECT_EQ(model->entireList()->last()->titleShort(), u"Title 10"_s);
}

TEST_F(QueueModel, APositionPastTheHeldQueueFetchesTheQueueAgain)
{
    fetched(10, 0);
    // With ten held, an add can take positions 1 to 11. Position 13 would leave a gap, so the
    // queue is dropped and asked for again at the current index. It must be dropped before the
    // request, or the listener would answer from the old rows.
    model->addQueueItem(answered(11, 13));
    EXPECT_FALSE(model->entireList());
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(log.lines, (QStringList{u"discQueueModelLoadingChange true"_s, u"getDiscQueueData 0"_s}));
}

TEST_F(QueueModel, AnItemWithoutAPositionChangesNothing)
{
    fetched(10);
    // Title 3 is held, but its row is not even replaced by the answered one, and no notice goes
    // out.
    model->addQueueItem(answered(3, std::nan("")));
    EXPECT_EQ(heldTitles(), titles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(QueueModel, ARemovalRenumbersAndKeepsTheIndexWithinTheQueue)
{
    fetched(10);
    model->removeQueueItemByQueueId(entry(3)->id());
    EXPECT_EQ(heldTitles(), titles({1, 2, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(numberedFromOne());
    EXPECT_EQ(model->total(), 9);

    // The last page, rows 26 to 30: removing five leaves no row at index 25.
    fetched(30, 25);
    for (int n : {1, 2, 3, 4, 5})
        model->removeQueueItemByQueueId(entry(n)->id());
    EXPECT_EQ(model->total(), 25);
    EXPECT_LT(model->index(), model->total());
    // With 25 entries left the last place is 24, so index 25 would show nothing. The page goes
    // back to 0 and holds all that remain.
    EXPECT_EQ(model->index(), 0);
    EXPECT_EQ(titlesOf(model->list()).size(), 25);
}

TEST_F(QueueModel, ARemovalOfAnEntryNotHeldStillAnnouncesTheSameQueue)
{
    fetched(4);
    model->removeQueueItemByQueueId(u"https://api.test/elsewhere"_s);
    EXPECT_EQ(heldTitles(), titles({1, 2, 3, 4}));
    // The notice goes out although nothing was removed, so a listener cannot take it as proof of a
    // change.
    EXPECT_EQ(log.lines, QStringList{u"discQueueModelChange"_s});
}

TEST_F(QueueModel, EditsAndLookupsWithoutAHeldQueueDoNothing)
{
    model->addQueueItem(answered(1, 1));
    model->removeQueueItemByQueueId(entry(1)->id());
    // Not even a request is sent: an add without a held queue does not set off a fetch.
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(model->getTitleIndexByNetflixId(entry(1)->netflixId()), -1);
    EXPECT_EQ(model->getTitleByNetflixId(entry(1)->netflixId()), nullptr);
    fetched(3);
    EXPECT_EQ(model->getTitleIndexByNetflixId(entry(3)->netflixId()), 2);
    EXPECT_EQ(model->getTitleIndexByNetflixId(u"nothing"_s), -1);
}

// A queue as its answer brings it: entries read when first used. Entry 7 names title 3 again,
// and entry 9 has no title link, so its own address is its title id.
QVariantList answeredQueue(int count, std::shared_ptr<pugi::xml_document> &answer)
{
    // The rel of the title link is built from the parser's own vocabulary, so that the link is
    // recognised as one.
    const QString schema = NetflixXMLUtilV2::vocabulary().schemaBase;
    QString xml = u"<queue>"_s;
    for (int n = 1; n <= count; ++n) {
        const int title = n == 7 ? 3 : n;
        xml += u"<queue_item><id>https://api.test/users/u1/queues/disc/available/%1</id><position>%1</position>"_s.arg(n);
        if (n != 9)
            xml += u"<link href=\"https://api.test/catalog/titles/movies/%1\" rel=\"%2catalog/title\" title=\"Title %1\">"
                   "<catalog_title><title short=\"Title %1\" regular=\"Title %1\"/></catalog_title></link>"_s.arg(title).arg(schema);
        xml += u"</queue_item>"_s;
    }
    xml += u"</queue>"_s;
    // Handed out to the caller and shared with handleEntries, because the entries read their nodes
    // later and the document has to be there then.
    answer = std::make_shared<pugi::xml_document>();
    const QByteArray bytes = xml.toUtf8();
    answer->load_buffer(bytes.constData(), size_t(bytes.size()));
    QVariantList rows;
    // Each entry is stored as a pointer to the base class, since a QVariant gives a value back by
    // the exact type it was made with and the rows are read as catalog items.
    for (auto &entry : NetflixXMLUtilV2::handleEntries<QueueItemVO>(answer, answer->document_element(), "queue_item"))
        rows.append(QVariant::fromValue(std::shared_ptr<CatalogItemVO>(std::move(entry))));
    return rows;
}

TEST_F(QueueModel, LookupsAndEditsOfAnAnsweredQueueKeepTheirPlacesWithoutReadingTheEntries)
{
    std::shared_ptr<pugi::xml_document> answer;
    model->getModelData();
    model->setModel(answeredQueue(40, answer), 40, 0, 500);
    // The ids the held queue should give, in its order.
    QStringList expected;
    for (int n = 1; n <= 40; ++n)
        expected.append(n == 9 ? u"https://api.test/users/u1/queues/disc/available/9"_s
                               : entry(n == 7 ? 3 : n)->netflixId());
    // The plain rule to compare with: each id must be found at its first place in the expected
    // list. For the second entry of title 3, at place 6, that is place 2.
    const auto check = [&](const char *step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(model->entireList()->size(), expected.size());
        for (qsizetype place = 0; place < expected.size(); ++place)
            EXPECT_EQ(model->getTitleIndexByNetflixId(expected.at(place)), expected.indexOf(expected.at(place)));
        EXPECT_EQ(model->getTitleIndexByNetflixId(entry(99)->netflixId()), -1);
    };
    check("fetched");
    EXPECT_EQ(model->getTitleIndexByNetflixId(entry(3)->netflixId()), 2) << "a title held twice is at its first place";

    model->addQueueItem(answered(35, 1)); // a move of an entry not read yet to the top
    // Title 35 stood at place 34, and position 1 is place 0.
    expected.move(34, 0);
    check("moved to the top");
    model->removeQueueItemByQueueId(u"https://api.test/users/u1/queues/disc/available/3"_s);
    // The move to the top pushed the first entry of title 3 from place 2 to place 3.
    expected.removeAt(3);
    check("removed");
    // The queue id of this row ends in 3 and has just been removed, so the entry to move is found
    // by its title. The length stays at 39, and position 20 is place 19.
    model->addQueueItem(answered(3, 20)); // the title's second entry moves
    expected.removeAt(expected.indexOf(entry(3)->netflixId()));
    expected.insert(19, entry(3)->netflixId());
    check("the second entry moved");
    // 39 entries are held, so 40 is the position right after the last one and not a gap that would
    // cause a fetch.
    model->addQueueItem(answered(41, 40)); // an add at the bottom
    expected.append(entry(41)->netflixId());
    check("added at the bottom");
    model->removeQueueItemByQueueId(u"https://api.test/users/u1/queues/disc/available/9"_s);
    expected.removeAt(expected.indexOf(u"https://api.test/users/u1/queues/disc/available/9"_s));
    check("the entry without a title link removed");

    // Past the stored page nothing was read for all of that, and what is read later carries the
    // place the edits gave it.
    const std::shared_ptr<QueueItemVO> &unread = model->entireList()->at(30);
    // Has to be checked before the title is asked for, as that is what reads the entry.
    EXPECT_FALSE(unread->isRead());
    // The answer itself gives this entry position 32; the number set by the edits must win over
    // it.
    EXPECT_EQ(unread->queuePosition(), 31);
    // Title 32 began at place 31. The move to the top pushed it to 32, and the removals of entries
    // 3 and 9 brought it back to 30. The move of title 3 took place wholly above it and changed
    // nothing.
    EXPECT_EQ(unread->titleShort(), u"Title 32"_s);
    EXPECT_TRUE(numberedFromOne());
}

TEST_F(QueueModel, ADirtyQueueIsStaleAndItsNextCutCleansIt)
{
    fetched(30);
    // Raises the loading flag for an edit on its way; flagDirty lowers it again.
    model->rearrangingQueue();
    EXPECT_TRUE(model->loading());
    log.lines.clear();
    model->flagDirty();
    EXPECT_EQ(log.lines, (QStringList{u"discQueueDirty true"_s, u"discQueueModelLoadingChange false"_s}));
    EXPECT_TRUE(model->dirty());
    EXPECT_TRUE(model->dataNeedsRefresh()) << "stale while dirty, however fresh the page";

    // The entire queue is still held, so the listener answers within this call, and the mark is
    // already off when it returns.
    model->getModelData(5);
    EXPECT_FALSE(model->dirty());
    EXPECT_FALSE(model->dataNeedsRefresh());
    EXPECT_EQ(fetches, 1) << "cut again from memory";

    clock.now += 3600001;
    EXPECT_TRUE(model->dataNeedsRefresh());
}

TEST_F(QueueModel, RefreshFetchesTheWholeQueueAgainAtTheSameIndex)
{
    fetched(60, 25);
    // Unlike getModelData, a refresh gives up the held queue as well as the page, so the listener
    // finds nothing to cut from and notes a second fetch.
    model->getRefresh();
    EXPECT_FALSE(model->entireList());
    EXPECT_FALSE(model->list());
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(log.lines.last(), u"getDiscQueueData 25"_s);
    model->setModel(entries(59), 59, 25, 500);
    EXPECT_EQ(model->entireList()->size(), 59);
    EXPECT_EQ(model->index(), 25);
}

// A fetch of at most 500 entries of a longer queue.
TEST_F(QueueModel, AQueueFetchedInPartIsNotTreatedAsWhole)
{
    model->getModelData();
    // Only 500 of the 620 entries arrive, so the total and not the number of rows decides whether
    // the queue is whole.
    model->setModel(entries(500), 620, 0, 500);
    EXPECT_FALSE(model->holdsEntireQueue());
    EXPECT_EQ(model->total(), 620);

    model->getNext();
    EXPECT_EQ(fetches, 2) << "not cut from a queue that lacks entries";
    // The part that is held can still be edited. The total drops by one from 620 and is not set to
    // the number of rows in hand.
    model->removeQueueItemByQueueId(entry(1)->id());
    EXPECT_EQ(model->total(), 619) << "the entries not held still count";

    // The next fetch replaces what is held.
    model->setModel(entries(620), 620, 25, 500);
    EXPECT_TRUE(model->holdsEntireQueue());
    EXPECT_EQ(model->entireList()->size(), 620);
}

TEST_F(QueueModel, TheStoreKeepsThePageButNotTheQueueOrTheFlag)
{
    fetched(60, 25);
    model->flagDirty();
    const auto store2 = reopened();
    const auto reread = make<DiscQueueModel>(store2.get());
    EXPECT_EQ(titlesOf(reread->list()).size(), 25);
    EXPECT_EQ(titlesOf(reread->list()).first(), u"Title 26"_s);
    // After a restart the page can be shown, but edits and lookups do nothing until the queue has
    // been fetched again.
    EXPECT_FALSE(reread->entireList());
    EXPECT_FALSE(reread->dirty());
    EXPECT_EQ(reread->total(), 60);
}

// The twins differ in names only; the instant queue's dirty notice is its own.
TEST_F(QueueModel, TheInstantQueueAnnouncesItsOwnDirtyNotice)
{
    const auto instant = make<InstantQueueModel>();
    BusLog heard;
    // Listens for both notices, so a disc notice sent in place of its own, or besides it, would
    // show in the lines.
    heard.listen(bus, {ModelUpdateEvent::INSTANT_QUEUE_DIRTY, ModelUpdateEvent::DISC_QUEUE_DIRTY});
    instant->flagDirty();
    EXPECT_EQ(heard.lines, QStringList{u"instantQueueDirty true"_s});
}

// The index against the plain rule, a title's first place in the held queue and an entry's place,
// through removals and inserts of titles held two and three times, at the top, inside and at the
// bottom.
TEST(QueueIndexEdits, EveryTitleKeepsItsFirstPlace)
{
    int serial = 0;
    const auto held = [&serial](int title) {
        auto item = std::make_shared<QueueItemVO>();
        item->netflixId() = u"https://api.test/catalog/titles/movies/"_s + QString::number(title);
        // The serial gives each entry an id of its own even when titles repeat, so an entry's
        // place is unambiguous where a title's is not.
        item->id() = u"https://api.test/users/u1/queues/disc/available/"_s + QString::number(++serial);
        return item;
    };
    QueueIndex::Entries entries;
    for (int title : {1, 2, 1, 3, 2, 1, 4, 5})
        entries.append(held(title));
    QueueIndex index;
    index.assign(entries);

    struct Edit
    {
        const char *step;
        int place;
        int title; // 0: a removal at place, else an insert of that title
    };
    // Each place refers to the list as the edits before have left it, so the order of the rows
    // matters. From 1 2 1 3 2 1 4 5 the first three steps give 2 1 3 2 1 4 5, then 1 3 2 1 4 5,
    // then 3 1 3 2 1 4 5. The last step leaves 1 6 3 2 1 4.
    const Edit edits[] = {
        {"the first of three removed", 0, 0},   {"the first of two removed", 0, 0},
        {"a third again at the top", 0, 3},     {"one held once removed", 6, 0},
        {"a second added at the bottom", 6, 4}, {"the held one's first moves in front", 1, 1},
        {"a new title inside", 3, 6},           {"the last removed", 8, 0},
        {"a removal inside", 2, 0},             {"the first of a pair removed", 0, 0},
    };
    const auto check = [&](const char *step) {
        SCOPED_TRACE(step);
        QStringList titles;
        for (const auto &entry : std::as_const(entries))
            titles.append(entry->netflixId());
        // Title 7 is in no step, and 5 and 6 are missing for part of the run, so the index must
        // also give -1 as indexOf does.
        for (int title = 1; title <= 7; ++title) {
            const QString id = u"https://api.test/catalog/titles/movies/"_s + QString::number(title);
            EXPECT_EQ(index.placeOfTitle(id), titles.indexOf(id)) << title;
        }
        for (qsizetype place = 0; place < entries.size(); ++place)
            EXPECT_EQ(QueueIndex::placeOfEntry(entries, entries.at(place)->id()), place);
    };
    check("assigned");
    for (const Edit &edit : edits) {
        if (edit.title == 0) {
            entries.removeAt(edit.place);
            index.removeAt(edit.place);
        } else {
            // The list is changed first, because the index is then given the entry that now stands
            // at that place.
            entries.insert(edit.place, held(edit.title));
            index.insert(edit.place, *entries.at(edit.place));
        }
        check(edit.step);
    }
    // The id with serial 1 belonged to the entry removed in the first step; its title is still
    // held by other entries, but the id must not be found.
    EXPECT_EQ(QueueIndex::placeOfEntry(entries, u"https://api.test/users/u1/queues/disc/available/1"_s), -1);
}

} // namespace
