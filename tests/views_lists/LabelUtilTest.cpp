/*
 * Holds the text that list rows show under a title to exact strings, down to the number of blanks
 * and the line breaks. The tests make records with small builders, wrap them in a QVariant and
 * pass tables of cases to one checking function, which calls the formatter under test. The fixture
 * puts a fixed clock into the shared service environment before a test and a default environment
 * back after it, so texts that depend on the present day come out the same on later runs. Dates
 * are built in local time throughout, so the expected days do not shift with the time zone.
 */
#include "platform/Clock.h"
#include "reviewsapi/vos/ReviewVO.h"
#include "utils/LabelUtil.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/vo/AtHomeItemVO.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RentalHistoryItemVO.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Now is noon of 2024-06-15, local time.
const QDateTime Now(QDate(2024, 6, 15), QTime(12, 0), Qt::LocalTime);

// The environment takes the clock as a pointer, so this object sets the present moment for the
// code under test without touching the system time.
class HeldClock : public Clock
{
public:
    qint64 nowMs() const override { return Now.toMSecsSinceEpoch(); }
};

// The time of day is 10:30, and the expected texts leave it out: local(2009, 3, 5) shows as
// 3/5/2009.
QDateTime local(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(10, 30), Qt::LocalTime);
}

// An unset date is an invalid QDateTime and an unset runtime is NaN, so a case names just the
// fields it is about. Zero could be taken for a real runtime; NaN cannot.
std::shared_ptr<FormatAvailabilityVO> format(const QString &label, const QString &rating = {},
                                             QDateTime from = {}, QDateTime until = {},
                                             double runtime = std::numeric_limits<double>::quiet_NaN())
{
    auto f = std::make_shared<FormatAvailabilityVO>();
    f->label = label;
    f->rating = rating;
    f->availableFrom = from;
    f->availableUntil = until;
    f->runtime = runtime;
    return f;
}

// Year and average are doubles, so NaN can stand for a missing value. T picks the kind of record,
// and the concrete pointer is returned so that a test can still set fields that CatalogItemVO may
// not have, such as viewedTime().
template<class T = CatalogItemVO>
std::shared_ptr<T> title(double year = 2001, double average = 3.5)
{
    auto t = std::make_shared<T>();
    t->releaseYear() = year;
    t->averageRating() = average;
    return t;
}

// Makes a new list even for {}, so a title that went through here with no formats has an empty
// list, while one that did not has no list. The cases treat these as two separate inputs.
template<class T>
void withFormats(const std::shared_ptr<T> &t, std::initializer_list<std::shared_ptr<FormatAvailabilityVO>> formats)
{
    t->formatsList() = makeSharedList<FormatAvailabilityVO>();
    for (const auto &f : formats)
        t->formatsList()->append(f);
}

// The parameter type turns a queue, rental or at-home record into a CatalogItemVO pointer before
// it is wrapped, so the QVariant's stored type is the same for them all. A formatter that needs a
// narrower kind has to look at the object behind the pointer.
QVariant row(const std::shared_ptr<CatalogItemVO> &t)
{
    return QVariant::fromValue(t);
}

struct Case
{
    const char *name;
    // The record is built when check() calls this, not when the table is filled. Lambdas and
    // strings captured by reference must therefore outlive that call, so a table with such
    // captures has to stay within its test.
    std::function<QVariant()> item;
    QString expected;
};

// QString compares null and empty as equal, so an expected QString() passes for either;
// ReviewTexts asks isNull() where the difference counts. The case name is printed because a
// failure would otherwise point at the same source line for the whole table.
void check(const std::function<QString(const QVariant &)> &function, const std::vector<Case> &cases)
{
    for (const Case &c : cases)
        EXPECT_EQ(function(c.item()), c.expected) << c.name;
}

class LabelUtilTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock goes in by address, so it has to stay alive for as long as this environment is
        // installed.
        ServiceEnvironment environment;
        environment.clock = &clock;
        ServiceEnvironment::install(environment);
    }
    // googletest destroys the fixture after TearDown, so the environment that points at clock is
    // replaced while clock still exists.
    void TearDown() override { ServiceEnvironment::install(ServiceEnvironment()); }

    HeldClock clock;
};

// Kinds that no title text accepts.
std::vector<Case> notTitles()
{
    // A null title has the stored type of a title but no object behind it, and a review is a real
    // object of another stored type. A formatter passes both only if it checks the type and the
    // pointer.
    return {
        {"no record", [] { return QVariant(); }, QString()},
        {"a text", [] { return QVariant(u"Title"_s); }, QString()},
        {"a null title", [] { return QVariant::fromValue(std::shared_ptr<CatalogItemVO>()); }, QString()},
        {"a review", [] { return QVariant::fromValue(std::make_shared<ReviewVO>()); }, QString()},
    };
}

TEST_F(LabelUtilTest, DefaultText)
{
    std::vector<Case> cases = {
        {"rating of the first format, two blanks each side",
         [] {
             auto t = title(1999, 4);
             t->isDvd() = true;
             t->isInstant() = true;
             withFormats(t, {format(u"DVD"_s, u"PG-13"_s), format(u"instant"_s, u"R"_s)});
             return row(t);
         },
         u"1999  PG-13  Avg Rating: 4\nFormats: DVD, Instant"_s},
        {"no formats list: NR, unavailable",
         [] { return row(title(2005, 3.7)); },
         u"2005  NR  Avg Rating: 3.7\nFormats: Currently Unavailable"_s},
        {"empty formats list: NR",
         [] {
             // The list is empty and Blu-ray still appears: the formats line follows the isBluray
             // flag, not the list.
             auto t = title(2005, 3.7);
             withFormats(t, {});
             t->isBluray() = true;
             return row(t);
         },
         u"2005  NR  Avg Rating: 3.7\nFormats: Blu-ray"_s},
        {"catalog formats carry no rating: the title's own",
         [] {
             // The format's rating is left empty, so the title's own is used. The order is the
             // first format's rating, then the title's, then NR.
             auto t = title(2003, 3);
             t->rating() = u"NC-17"_s;
             t->isDvd() = true;
             withFormats(t, {format(u"DVD"_s)});
             return row(t);
         },
         u"2003  NC-17  Avg Rating: 3\nFormats: DVD"_s},
        {"a format's rating before the title's own",
         [] {
             // The list has a DVD but no flag is set, so the second line says Currently
             // Unavailable. The list supplies the rating alone.
             auto t = title(2003, 3);
             t->rating() = u"NC-17"_s;
             withFormats(t, {format(u"DVD"_s, u"R"_s)});
             return row(t);
         },
         u"2003  R  Avg Rating: 3\nFormats: Currently Unavailable"_s},
        {"no formats: the title's own",
         [] {
             auto t = title(2003, 3);
             t->rating() = u"UR"_s;
             return row(t);
         },
         u"2003  UR  Avg Rating: 3\nFormats: Currently Unavailable"_s},
        {"missing year and average write nothing, not nan",
         [] { return row(title(std::nan(""), std::nan(""))); },
         u"  NR  Avg Rating: \nFormats: Currently Unavailable"_s},
        {"a queue entry is a title too",
         [] { return row(title<QueueItemVO>(2010, 2.25)); },
         u"2010  NR  Avg Rating: 2.25\nFormats: Currently Unavailable"_s},
    };
    // The loop keeps the returned vector alive until it ends, and push_back copies the cases out
    // of it.
    for (auto &c : notTitles())
        cases.push_back(c);
    check(&LabelUtil::subHeadlineLabelFunction, cases);
}

TEST_F(LabelUtilTest, FormatsText)
{
    check(&LabelUtil::formatsTextFormatter,
          {
              {"all three in order",
               [] {
                   auto t = title();
                   t->isInstant() = t->isDvd() = t->isBluray() = true;
                   return row(t);
               },
               u"Blu-ray, DVD, Instant"_s},
              {"blu-ray and instant",
               [] {
                   // With DVD left out, the separator goes too, so no gap remains between the two
                   // names.
                   auto t = title();
                   t->isInstant() = t->isBluray() = true;
                   return row(t);
               },
               u"Blu-ray, Instant"_s},
              {"none", [] { return row(title()); }, u"Currently Unavailable"_s},
              {"no record", [] { return QVariant(); }, QString()},
          });
}

TEST_F(LabelUtilTest, DiscQueueText)
{
    // The rating R comes from the one format in the list, while the format and availability shown
    // are the queue entry's own fields. Passing {} for one of them drops its part together with
    // its separator.
    const auto entry = [](const QString &fmt, const QString &availability) {
        auto t = title<QueueItemVO>(1984, 3);
        withFormats(t, {format(u"DVD"_s, u"R"_s)});
        t->format() = fmt;
        t->availabilityLabel() = availability;
        return row(t);
    };
    std::vector<Case> cases = {
        {"format and availability on the second line", [&] { return entry(u"DVD"_s, u"Very Long Wait"_s); },
         u"1984 R  Avg Rating: 3\nFormat: DVD | Very Long Wait"_s},
        {"availability without a format ends the first line", [&] { return entry({}, u"Short Wait"_s); },
         u"1984 R  Avg Rating: 3 | Short Wait"_s},
        {"neither", [&] { return entry({}, {}); }, u"1984 R  Avg Rating: 3"_s},
        {"a plain title has no queue lines", [] { return row(title(1984, 3)); }, u"1984 NR  Avg Rating: 3"_s},
    };
    for (auto &c : notTitles())
        cases.push_back(c);
    check(&LabelUtil::subDiscHeadlineMultilineLabelFunction, cases);

    // This variant has three blanks before "Avg Rating" where the multi-line one has two, so the
    // two tables cannot share a prefix.
    check(&LabelUtil::subDiscHeadlineSingleLabelFunction,
          {
              {"single line", [&] { return entry(u"Blu-ray"_s, u"Now"_s); },
               u"1984 R   Avg Rating: 3 | Format: Blu-ray | Now"_s},
              {"no format", [&] { return entry({}, u"Now"_s); }, u"1984 R   Avg Rating: 3 | Now"_s},
              {"no record", [] { return QVariant(); }, QString()},
          });
}

TEST_F(LabelUtilTest, InstantQueueText)
{
    // The DVD comes first and has no dates. A formatter that read the first format, as is done for
    // the rating, would miss the dates held by the instant one.
    const auto streaming = [](QDateTime from, QDateTime until) {
        auto t = title<QueueItemVO>(2012, 4.5);
        t->isInstant() = true;
        withFormats(t, {format(u"DVD"_s, u"PG"_s), format(u"instant"_s, u"PG"_s, from, until)});
        return row(t);
    };
    const QString first = u"2012 PG   Avg Rating: 4.5\n"_s;
    // Eight days are 691,200,000 ms, inside the window of 776,000,000 ms; ten days are 864,000,000
    // ms, outside it. The edge lies 8 days 23:33:20 after noon on 15 June, at 11:33:20 on 24 June,
    // so one second less still reads Jun 24. An end date in the past counts as inside, and a start
    // date 30 days off is shown although it lies beyond the window.
    std::vector<Case> cases = {
        {"ends in eight days", [&] { return streaming({}, Now.addDays(8)); },
         first + u"Availabile Until: "_s + QLocale::c().toString(Now.addDays(8), u"MMM d, yyyy"_s)},
        {"ends in ten days: formats", [&] { return streaming({}, Now.addDays(10)); }, first + u"Formats: Instant"_s},
        {"ended yesterday still says until", [&] { return streaming({}, local(2024, 6, 14)); },
         first + u"Availabile Until: Jun 14, 2024"_s},
        {"starts in a month", [&] { return streaming(local(2024, 7, 15), {}); },
         first + u"Availabile: Jul 15, 2024"_s},
        // 776,000,000 ms ahead is the edge, not nine days.
        {"just inside the window",
         [&] { return streaming({}, Now.addMSecs(776000000 - 1000)); },
         first + u"Availabile Until: Jun 24, 2024"_s},
        {"just outside the window", [&] { return streaming({}, Now.addMSecs(776000000 + 1000)); },
         first + u"Formats: Instant"_s},
        {"no instant format: formats", [] { return row(title(2012, 4.5)); },
         u"2012 NR   Avg Rating: 4.5\nFormats: Currently Unavailable"_s},
    };
    for (auto &c : notTitles())
        cases.push_back(c);
    check(&LabelUtil::subInstantHeadlineMultilineLabelFunction, cases);
}

TEST_F(LabelUtilTest, InstantSingleLine)
{
    const auto withRuntime = [](double seconds, QDateTime until = {}) {
        auto t = title(2012, 4.5);
        t->isInstant() = true;
        withFormats(t, {format(u"instant"_s, u"PG"_s, {}, until, seconds)});
        return row(t);
    };
    // The runtime is in seconds: 5520 is 3600 + 1920, so 1hr 32m, and 3600 keeps its 0m. Without a
    // runtime the rating, average and formats are dropped as well as the time.
    check(&LabelUtil::subInstantHeadlineSinglelineLabelFunction,
          {
              {"hours and minutes", [&] { return withRuntime(5520); },
               u"2012 PG 1hr 32m Avg Rating: 4.5 | Formats: Instant"_s},
              {"availability in place of formats", [&] { return withRuntime(3600, Now.addDays(2)); },
               u"2012 PG 1hr 0m Avg Rating: 4.5 | Availabile Until: Jun 17, 2024"_s},
              {"no runtime: only the year", [] { return row(title(2012, 4.5)); }, u"2012"_s},
              {"no record", [] { return QVariant(); }, QString()},
          });
}

TEST_F(LabelUtilTest, RentalHistoryText)
{
    const auto entry = [](QDateTime returned, QDateTime watched, QDateTime shipped, const QString &viewed) {
        auto t = title<RentalHistoryItemVO>(1977, 5);
        t->returnedDate() = returned;
        t->watchedDate() = watched;
        t->shippedDate() = shipped;
        t->viewedTime() = viewed;
        return row(t);
    };
    const QString first = u"1977 NR   Avg Rating: 5"_s;
    // A set returned date hides the watched one, so one date line is written at most. The viewed
    // time is separate from that choice and follows on its own line. With neither, the break after
    // the first line stays, and with the time alone there is still just one break.
    std::vector<Case> cases = {
        {"returned wins over watched", [&] { return entry(local(2009, 3, 5), local(2009, 2, 1), {}, {}); },
         first + u"\nReturned Date: 3/5/2009"_s},
        {"watched, then viewed time", [&] { return entry({}, local(2010, 12, 24), {}, u"1:32"_s); },
         first + u"\nWatched Date: 12/24/2010\nViewed Time: 1:32"_s},
        {"shipped", [&] { return entry({}, {}, local(2011, 1, 9), {}); }, first + u"\nShipped: 1/9/2011"_s},
        {"no date, no time: a line break after the first line", [&] { return entry({}, {}, {}, {}); },
         first + u"\n"_s},
        {"viewed time alone", [&] { return entry({}, {}, {}, u"0:45"_s); }, first + u"\nViewed Time: 0:45"_s},
        {"a disc at home is not a rental", [] { return row(title<AtHomeItemVO>()); }, QString()},
        {"a plain title is not a rental", [] { return row(title()); }, QString()},
    };
    for (auto &c : notTitles())
        cases.push_back(c);
    check(&LabelUtil::subRentalHistoryHeadlineMultilineLabelFunction, cases);

    // The same text as the multi-line form, with two blanks in place of a line break. A record
    // that is not a rental gives nothing here either.
    check(&LabelUtil::subRentalHistoryHeadlineSinglelineLabelFunction,
          {
              {"two blanks for each break", [&] { return entry({}, local(2010, 12, 24), {}, u"1:32"_s); },
               first + u"  Watched Date: 12/24/2010  Viewed Time: 1:32"_s},
              {"at home", [] { return row(title<AtHomeItemVO>()); }, QString()},
          });
}

TEST_F(LabelUtilTest, AtHomeText)
{
    const auto entry = [](QDateTime arrival, QDateTime shipped) {
        auto t = title<AtHomeItemVO>(1990, 2);
        t->estimatedArrivalDate() = arrival;
        t->shippedDate() = shipped;
        return row(t);
    };
    const QString first = u"1990 NR   Avg Rating: 2"_s;
    // The arrival date hides the shipped one even when both are set. Days and months are written
    // without leading zeros, as in 10/2/2024.
    std::vector<Case> cases = {
        {"both dates: the arrival", [&] { return entry(local(2024, 10, 2), local(2024, 9, 30)); },
         first + u"\nEstimated Arrival Date: 10/2/2024"_s},
        {"shipped only", [&] { return entry({}, local(2024, 9, 30)); }, first + u"\nShipped Date: 9/30/2024"_s},
        {"no dates", [&] { return entry({}, {}); }, first + u"\n"_s},
        {"a rental record counts as at home",
         [] {
             // The relation runs one way: a rental record is accepted here, while
             // RentalHistoryText expects no text for an at-home record.
             auto t = title<RentalHistoryItemVO>(1990, 2);
             t->shippedDate() = local(2024, 1, 2);
             return row(t);
         },
         first + u"\nShipped Date: 1/2/2024"_s},
        {"a plain title", [] { return row(title()); }, QString()},
    };
    for (auto &c : notTitles())
        cases.push_back(c);
    check(&LabelUtil::subAtHomeHeadlineMultilineLabelFunction, cases);
    check(&LabelUtil::subAtHomeHeadlineSinglelineLabelFunction,
          {{"one line", [&] { return entry({}, local(2024, 9, 30)); }, first + u"  Shipped Date: 9/30/2024"_s}});
}

TEST_F(LabelUtilTest, ReviewTexts)
{
    auto review = std::make_shared<ReviewVO>();
    review->critic = u"A. Critic"_s;
    review->setOriginalScore(u"3/5"_s);
    EXPECT_EQ(LabelUtil::formatReviewToLabel(QVariant::fromValue(review)), u"A. Critic - 3/5"_s);
    // A review gives an icon string that is empty but not null; something that is no review gives
    // a null one. EXPECT_EQ against QString() could not tell these apart, hence the two checks.
    EXPECT_TRUE(LabelUtil::formatReviewToIcon(QVariant::fromValue(review)).isEmpty());
    EXPECT_FALSE(LabelUtil::formatReviewToIcon(QVariant::fromValue(review)).isNull());
    EXPECT_TRUE(LabelUtil::formatReviewToLabel(row(title())).isNull());
    EXPECT_TRUE(LabelUtil::formatReviewToIcon(QVariant()).isNull());
}

} // namespace
