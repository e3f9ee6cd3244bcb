/*
 * Checks that titles survive being turned into records and back, both in their fields and in their
 * concrete class. The first two tests send objects through roundTrip, which chains toRecord and
 * fromRecord, and then inspect the copy with dynamic casts. The last test hands altered records
 * straight to fromRecord and expects an invalid variant for each, so a bad record is refused as a
 * whole and not read in part.
 */
#include "utils/RecordUtil.h"

#include "webapis/vo/AwardNomineeVO.h"
#include "webapis/vo/AwardWinnerVO.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/RentalHistoryItemVO.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The variant holds a pointer to the base class even when the object is a subclass, so toRecord
// has to find the kind from the object itself. A record that cannot be read gives an invalid
// variant, which turns into a null pointer here; callers assert on the result before they use it.
std::shared_ptr<CatalogItemVO> roundTrip(const std::shared_ptr<CatalogItemVO> &item)
{
    return RecordUtil::fromRecord(RecordUtil::toRecord(QVariant::fromValue(item)))
            .value<std::shared_ptr<CatalogItemVO>>();
}

TEST(RecordUtil, EachKindOfTitleReadsBackAsItsKind)
{
    auto queued = std::make_shared<QueueItemVO>();
    queued->queuePosition() = 4;
    queued->format() = u"Blu-ray"_s;
    auto rated = std::make_shared<RatingsItemVO>();
    rated->userRating() = -1;
    rated->predictedRating() = 3.7;
    // Neither rating is set, to show that absence has its own form: an empty userRating and a NaN
    // predictedRating. A rating of -1, as above, is a real value and must come back as such.
    auto unrated = std::make_shared<RatingsItemVO>();
    auto rental = std::make_shared<RentalHistoryItemVO>();
    // Whole seconds in UTC name the same instant on every machine, so the local time zone plays no
    // part in the comparison.
    rental->returnedDate() = QDateTime::fromSecsSinceEpoch(1690000000, QTimeZone::utc());
    auto atHome = std::make_shared<AtHomeItemVO>();
    atHome->estimatedArrivalDate() = QDateTime::fromSecsSinceEpoch(1700086400, QTimeZone::utc());

    const auto readQueued = std::dynamic_pointer_cast<QueueItemVO>(roundTrip(queued));
    ASSERT_TRUE(readQueued);
    EXPECT_EQ(readQueued->queuePosition(), 4);
    EXPECT_EQ(readQueued->format(), u"Blu-ray"_s);
    const auto readRated = std::dynamic_pointer_cast<RatingsItemVO>(roundTrip(rated));
    ASSERT_TRUE(readRated);
    EXPECT_EQ(readRated->userRating(), -1);
    EXPECT_EQ(readRated->predictedRating(), 3.7);
    const auto readUnrated = std::dynamic_pointer_cast<RatingsItemVO>(roundTrip(unrated));
    ASSERT_TRUE(readUnrated);
    EXPECT_FALSE(readUnrated->userRating()) << "no rating is not a rating of 0";
    EXPECT_TRUE(std::isnan(readUnrated->predictedRating()));
    const auto readRental = std::dynamic_pointer_cast<RentalHistoryItemVO>(roundTrip(rental));
    ASSERT_TRUE(readRental);
    EXPECT_EQ(readRental->returnedDate(), rental->returnedDate());
    // A date that was never set comes back invalid, not as the start of the epoch.
    EXPECT_FALSE(readRental->watchedDate().isValid());
    const auto readAtHome = roundTrip(atHome);
    ASSERT_TRUE(std::dynamic_pointer_cast<AtHomeItemVO>(readAtHome));
    // A cast that succeeds shows only that the object is at least of that class. This failing cast
    // is what rules out that the record was read back as the other kind.
    EXPECT_FALSE(std::dynamic_pointer_cast<RentalHistoryItemVO>(readAtHome));
    EXPECT_EQ(std::dynamic_pointer_cast<AtHomeItemVO>(readAtHome)->estimatedArrivalDate(), atHome->estimatedArrivalDate());
    const auto readPlain = roundTrip(std::make_shared<CatalogItemVO>());
    ASSERT_TRUE(readPlain);
    EXPECT_FALSE(std::dynamic_pointer_cast<QueueItemVO>(readPlain));
    // The rating was never set, so this is the default of a new title, which the record has to
    // keep.
    EXPECT_EQ(readPlain->rating(), u"NR"_s);
}

TEST(RecordUtil, NestedRecordsReadBackWithTheirFields)
{
    // Builds one title that covers several ways of nesting: a single object, a list of objects, a
    // list inside a list entry, a plain list of strings and a list of further titles.
    auto item = std::make_shared<CatalogItemVO>();
    item->titleState() = std::make_shared<TitleStateVO>();
    item->titleState()->isInDiscQueue = true;
    item->titleState()->titleStates = makeSharedList<TitleStateItemVO>();
    auto stateItem = std::make_shared<TitleStateItemVO>();
    stateItem->queueId = u"https://api.test/users/u1/queues/disc/available/7"_s;
    stateItem->isInQueue = true;
    item->titleState()->titleStates->append(stateItem);
    item->formatsList() = makeSharedList<FormatAvailabilityVO>();
    auto format = std::make_shared<FormatAvailabilityVO>();
    format->label = u"DVD"_s;
    format->availableFrom = QDateTime::fromSecsSinceEpoch(1600000000, QTimeZone::utc());
    format->languagesAndAudioList = makeSharedList<LangaugeFormatVO>();
    auto language = std::make_shared<LangaugeFormatVO>();
    language->language = u"English"_s;
    language->audioFormats = std::make_shared<QStringList>(QStringList{u"Dolby Digital 5.1"_s});
    format->languagesAndAudioList->append(language);
    item->formatsList()->append(format);
    item->awardsList() = makeSharedList<AwardVO>();
    // The list is typed on the base award, so winner and nominee can be told apart after reading
    // only if each entry records its own kind. The year is set on the last one alone, which also
    // ties the field to its position.
    item->awardsList()->append(std::make_shared<AwardWinnerVO>());
    item->awardsList()->append(std::make_shared<AwardNomineeVO>());
    item->awardsList()->last()->year = 2001;
    item->cast() = std::make_shared<LinkItemVO>();
    item->cast()->url = u"https://api.test/catalog/titles/movies/3/cast"_s;
    item->filmographyList() = makeSharedList<CatalogItemVO>();
    // A title inside a title goes through the same steps, so its kind has to be kept at this depth
    // too.
    item->filmographyList()->append(std::make_shared<QueueItemVO>());

    const auto read = roundTrip(item);
    // The pointers are asserted before they are followed, since a lost part would otherwise crash
    // the test instead of failing it.
    ASSERT_TRUE(read && read->titleState());
    EXPECT_TRUE(read->titleState()->isInDiscQueue);
    ASSERT_TRUE(read->titleState()->titleStates);
    EXPECT_EQ(read->titleState()->titleStates->first()->queueId, stateItem->queueId);
    EXPECT_TRUE(read->titleState()->titleStates->first()->isInQueue);
    ASSERT_TRUE(read->formatsList());
    const auto readFormat = read->formatsList()->first();
    EXPECT_EQ(readFormat->label, u"DVD"_s);
    EXPECT_EQ(readFormat->availableFrom, format->availableFrom);
    // The runtime was never set. NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(readFormat->runtime));
    EXPECT_EQ(*readFormat->languagesAndAudioList->first()->audioFormats, *language->audioFormats);
    ASSERT_EQ(read->awardsList()->size(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<AwardWinnerVO>(read->awardsList()->at(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<AwardNomineeVO>(read->awardsList()->at(1)));
    EXPECT_EQ(read->awardsList()->at(1)->year, 2001);
    EXPECT_EQ(read->cast()->url, item->cast()->url);
    EXPECT_FALSE(read->directors()) << "an absent link stays absent";
    EXPECT_FALSE(read->castList()) << "an absent list stays absent";
    EXPECT_TRUE(std::dynamic_pointer_cast<QueueItemVO>(read->filmographyList()->first()));
}

TEST(RecordUtil, ARecordOfAnotherShapeIsMissing)
{
    // The record of a plain title is the base for the broken ones. Each of those is a copy with a
    // single change, and the unchanged record is accepted at the end, so a refusal can be put down
    // to that one change.
    const QVariantMap good = RecordUtil::toRecord(QVariant::fromValue(std::make_shared<CatalogItemVO>())).toMap();
    struct Case
    {
        const char *name;
        QVariant record;
    };
    QVariantMap badField = good;
    // The text "1999" would convert to a number without loss, yet the record is refused: the type
    // itself has to match, not just be convertible.
    badField.insert(u"releaseYear"_s, u"1999"_s);
    QVariantMap badKind = good;
    // "person" is a kind now: a person found by the people search.
    badKind.insert(u"kind"_s, u"trailer"_s);
    QVariantMap noKind = good;
    noKind.remove(u"kind"_s);
    QVariantMap badNested = good;
    // One wrong entry in an inner list makes the whole title unreadable; it is not skipped to save
    // the rest.
    badNested.insert(u"castList"_s, QVariantList{u"not a link"_s});
    const Case cases[] = {
            {"a field of another type", badField},
            {"an unknown kind", badKind},
            {"no kind", noKind},
            {"a nested record that is not one", badNested},
            {"not a record", QVariant(u"text"_s)},
            {"nothing", QVariant()},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(RecordUtil::fromRecord(c.record).isValid()) << c.name;
    EXPECT_TRUE(RecordUtil::fromRecord(good).isValid());
    EXPECT_FALSE(RecordUtil::toRecord(QVariant(u"a title"_s)).isValid()) << "only titles make records";
}

} // namespace
