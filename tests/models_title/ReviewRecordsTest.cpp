/*
 * Checks how JSON from the reviews service becomes movie, review and clip records, and how a
 * review record becomes a display row. The converters turn ids, dates and scores into typed fields
 * and choose icons from the scores; TransformUtil then judges the same score again for the row,
 * with a slightly different cut-off. Icon addresses depend on an image host that ConvertUtil keeps
 * as shared state, so the fixture sets it before each test and resets it afterwards.
 */
#include "models/vos/VYReviewVO.h"
#include "reviewsapi/utils/ConvertUtil.h"
#include "reviewsapi/vos/ClipVO.h"
#include "reviewsapi/vos/MovieVO.h"
#include "reviewsapi/vos/ReviewVO.h"
#include "utils/TransformUtil.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

const QString Host = u"https://images.test"_s;

// Malformed text gives an empty object instead of an error, so a typo in a test's JSON shows up as
// missing fields.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}

class ReviewRecords : public ::testing::Test
{
protected:
    void SetUp() override { ConvertUtil::setImageHost(Host); }
    // The host outlives the fixture, so without this reset it would leak into other tests of the
    // same program.
    void TearDown() override { ConvertUtil::setImageHost(QString()); }

    static QString fresh() { return Host + ConvertUtil::FRESH_ICON_PATH; }
    static QString popcorn() { return Host + ConvertUtil::POPCORN_ICON_PATH; }
    static QString rotten() { return Host + ConvertUtil::ROTTEN_ICON_PATH; }
};

} // namespace

TEST_F(ReviewRecords, AMovieIsReadWithItsNestedMembersAndJudgedScores)
{
    const auto movie = ConvertUtil::convertObjectToMovie(json(R"({
        "id": 770672122, "title": "Salt & Pepper", "year": "2010", "runtime": 103.7,
        "genres": ["Drama", "Comedy"],
        "release_dates": {"theater": "2011-05-03", "dvd": ""},
        "ratings": {"critics_rating": "Fresh", "critics_score": 59, "audience_score": 60},
        "abridged_cast": [{"name": "Ann", "id": "9", "characters": ["Pia", "Lu"]}, {"name": "Bo"}],
        "abridged_directors": [{"name": "Cy"}],
        "alternate_ids": {"imdb": "0123456"},
        "links": {"self": "s", "reviews": "r"},
        "posters": {"thumbnail": "t"}
    })"));
    // Types are converted both ways: the numeric id becomes text, the year given as text becomes a
    // number, and a runtime of 103.7 loses its fraction.
    EXPECT_EQ(movie->id, u"770672122"_s);
    EXPECT_EQ(movie->year, 2010);
    EXPECT_EQ(movie->runtime, 103);
    EXPECT_EQ(movie->genres, (QStringList{u"Drama"_s, u"Comedy"_s}));
    EXPECT_EQ(movie->theaterReleaseDate, QDate(2011, 5, 3).startOfDay());
    // An empty date string gives an invalid date, not a default one.
    EXPECT_FALSE(movie->dvdReleaseDate.isValid());
    EXPECT_EQ(movie->imdbId, u"0123456"_s);
    EXPECT_EQ(movie->reviewsLink, u"r"_s);
    EXPECT_EQ(movie->thumbnailPoster, u"t"_s);
    ASSERT_TRUE(movie->abridgedCast);
    ASSERT_EQ(movie->abridgedCast->size(), 2);
    EXPECT_EQ(movie->abridgedCast->at(0)->characters, (QStringList{u"Pia"_s, u"Lu"_s}));
    // Bo has no characters entry, which reads as no list at all, not as an empty list.
    EXPECT_FALSE(movie->abridgedCast->at(1)->characters);
    ASSERT_TRUE(movie->abridgedDirectors);
    EXPECT_EQ(movie->abridgedDirectors->at(0)->name, u"Cy"_s);

    // The icons follow the scores: an audience score of 60 is fresh, while a critics score of 59
    // is rotten even though critics_rating says "Fresh".
    EXPECT_EQ(movie->audienceIcon, fresh());
    EXPECT_EQ(movie->audienceAlternativeIcon, popcorn());
    EXPECT_EQ(movie->criticsIcon, rotten());
    EXPECT_EQ(movie->criticsAlternativeIcon, rotten());
    EXPECT_FALSE(movie->certifiedFresh); // a mean of 59.5
    // This address is filled in whether or not the movie is certified.
    EXPECT_EQ(movie->certifiedFreshTinyIcon, Host + u"/images/trademark/certified/CertifiedFresh_logo_45.png"_s);
}

TEST_F(ReviewRecords, CertifiedFreshNeedsAMeanOfAtLeastSeventyFive)
{
    EXPECT_TRUE(ConvertUtil::convertObjectToMovie(json(R"({"ratings": {"critics_score": 75, "audience_score": 75}})"))
                        ->certifiedFresh);
    // 75 and 74 have a mean of 74.5, which is not rounded up to 75.
    EXPECT_FALSE(ConvertUtil::convertObjectToMovie(json(R"({"ratings": {"critics_score": 75, "audience_score": 74}})"))
                         ->certifiedFresh);
    const auto bare = ConvertUtil::convertObjectToMovie(json(R"({"title": "T"})"));
    EXPECT_EQ(bare->criticsScore, 0);
    // Without ratings the score reads as 0 but no icon is chosen, so an unrated movie is not shown
    // as rotten.
    EXPECT_TRUE(bare->criticsIcon.isEmpty());
    EXPECT_FALSE(bare->certifiedFresh);
    EXPECT_TRUE(bare->selfLink.isEmpty());
    EXPECT_FALSE(bare->abridgedCast);
}

TEST_F(ReviewRecords, AReviewsOwnScoreGivesItsIconsAndItsRow)
{
    struct Case
    {
        QString score;
        QString icon;   // of the record, cut-off 0.59
        QString rowIcon; // of the row, cut-off 0.6
    };
    const QString good = u":/good.png"_s, bad = u":/bad.png"_s;
    // Both cut-offs must be exceeded, not just met: 3/5 is 0.6, fresh for the record but bad for
    // the row, and 59/100 fails both. A missing numerator counts as zero, 3/0 as good and 0/0 as
    // bad. Letters work in either case with the sign on either side, A and B being good, C, D and
    // F bad. Two slashes, a bare number or no score give no icon.
    const Case cases[] = {
        {u"3/5"_s, fresh(), bad},       {u"59/100"_s, rotten(), bad}, {u"61/100"_s, fresh(), good},
        {u"/4"_s, rotten(), bad},       {u"3/0"_s, fresh(), good},    {u"0/0"_s, rotten(), bad},
        {u"1/2/3"_s, {}, {}},           {u"A-"_s, fresh(), good},     {u"b+"_s, fresh(), good},
        {u"+a"_s, fresh(), good},       {u"C"_s, rotten(), bad},      {u"d-"_s, rotten(), bad},
        {u"F"_s, rotten(), bad},        {u"7"_s, {}, {}},             {u""_s, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.score.toStdString());
        QJsonObject review = json(R"({"critic": "Kay", "quote": "Fine.", "links": {"review": "l"}})");
        review.insert(u"original_score"_s, c.score);
        const auto record = ConvertUtil::convertObjectToReviews(review);
        EXPECT_EQ(record->icon, c.icon);
        // Only fresh has a different alternative, the popcorn; a rotten or missing icon is
        // repeated as it is.
        EXPECT_EQ(record->alternativeIcon, c.icon == fresh() ? popcorn() : c.icon);
        EXPECT_EQ(record->reviewLink, u"l"_s);

        // The row picks from the two icons passed in here, not from the record's own.
        const auto row = TransformUtil::transformReviewtoVYReview(*record, {good, bad});
        EXPECT_EQ(row->icon, c.rowIcon);
        EXPECT_EQ(row->label, c.score.isEmpty() ? u"Kay"_s : u"Kay - "_s + c.score);
        EXPECT_EQ(row->message, u"Fine."_s);
    }
}

TEST_F(ReviewRecords, AScoreThatReadsAsNeitherKeepsTheIconsItHad)
{
    ReviewVO review;
    review.setOriginalScore(u"B"_s);
    // "seven" is neither a fraction nor a letter grade, so the text is replaced while the fresh
    // icon earned by B stays.
    review.setOriginalScore(u"seven"_s);
    EXPECT_EQ(review.originalScore(), u"seven"_s);
    EXPECT_EQ(review.icon, fresh());
}

TEST_F(ReviewRecords, ARowLabelLeavesOutWhatIsMissing)
{
    ReviewVO review;
    review.setOriginalScore(u"3/4"_s);
    // There is no critic, so the " - " separator goes too and the score stands alone.
    EXPECT_EQ(TransformUtil::transformReviewtoVYReview(review, {})->label, u"3/4"_s);
}

TEST_F(ReviewRecords, ClipsReadTheirDurationFromANumberOrAText)
{
    // No array gives no list, which callers can tell apart from an empty one.
    EXPECT_FALSE(ConvertUtil::convertArrayToClips(std::nullopt));
    const auto clips = ConvertUtil::convertArrayToClips(QJsonDocument::fromJson(
            R"([{"duration": "95", "title": "Trailer", "links": {"alternate": "a"}}, {"title": "Teaser"}])").array());
    ASSERT_TRUE(clips);
    ASSERT_EQ(clips->size(), 2);
    EXPECT_EQ(clips->at(0)->duration, 95);
    EXPECT_EQ(clips->at(0)->alternativeLink, u"a"_s);
    // The second clip has no duration, which reads as 0 and does not drop the clip.
    EXPECT_EQ(clips->at(1)->duration, 0);
}
