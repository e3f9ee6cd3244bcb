/*
 * Builds shared movie, review, cast, clip and director records out of parsed JSON objects. The
 * converters read members through the small helpers at the top, which turn a missing or wrongly
 * typed member into empty text, 0, an invalid date or no list, so a bad answer yields a sparse
 * record and not an error. Icon addresses are put together during conversion from one image host
 * shared by the whole process. The host must therefore be set before the first conversion, since
 * records already made keep the address they were given.
 */
#include "reviewsapi/utils/ConvertUtil.h"

#include "reviewsapi/vos/CastVO.h"
#include "reviewsapi/vos/ClipVO.h"
#include "reviewsapi/vos/DirectorVO.h"
#include "reviewsapi/vos/MovieVO.h"
#include "reviewsapi/vos/ReviewVO.h"

#include <QJsonValue>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The string is created on first use, so a call during static initialisation still finds it
// constructed.
QString &host()
{
    static QString value;
    return value;
}

QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // An id sent as the number 770 reads the same as the text "770"; null, arrays, objects and
    // missing members fall through to empty text.
    if (value.isDouble() || value.isBool())
        return value.toVariant().toString();
    return {};
}

int whole(const QJsonValue &value)
{
    return ConvertUtil::wholeNumber(value);
}

// "2011-05-03" is that day at local midnight.
QDateTime date(const QJsonValue &value)
{
    const QString written = text(value);
    if (written.isEmpty())
        return {};
    // Dashes become slashes so that one pattern reads both spellings. The whole text must match: a
    // time after the day makes the date invalid.
    const QDate day = QDate::fromString(QString(written).replace(u'-', u'/'), u"yyyy/M/d"_s);
    return day.isValid() ? day.startOfDay() : QDateTime();
}

// The member of an outer member, read only when the outer one is there.
QJsonValue inner(const QJsonObject &object, const QString &outer, const QString &name)
{
    if (!object.contains(outer))
        return QJsonValue(QJsonValue::Undefined);
    // An outer member that is not an object reads as an empty one, so the result is undefined here
    // too and the helpers above turn it into their empty value.
    return object.value(outer).toObject().value(name);
}

std::optional<QJsonArray> arrayOf(const QJsonValue &value)
{
    // Keeps "no array" apart from an empty array, which comes back as a list without elements.
    return value.isArray() ? std::optional<QJsonArray>(value.toArray()) : std::nullopt;
}

std::optional<QStringList> texts(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    // An element without a text form is kept as an empty string, so positions still match those of
    // the array.
    for (const QJsonValue &element : value.toArray())
        list.append(text(element));
    return list;
}

// Sets both icons from a percentage score: 60 is fresh and 59 rotten. A score that was missing
// arrives as 0 and so counts as rotten.
void judgeScore(int score, QString &icon, QString &alternativeIcon)
{
    if (score > 59) {
        icon = ConvertUtil::icon(ConvertUtil::FRESH_ICON_PATH);
        alternativeIcon = ConvertUtil::icon(ConvertUtil::POPCORN_ICON_PATH);
    } else {
        icon = alternativeIcon = ConvertUtil::icon(ConvertUtil::ROTTEN_ICON_PATH);
    }
}

} // namespace

// Text is trimmed before it is read, so " 12 " gives 12 and "7.9" gives 7. Cutting goes toward
// zero: -7.9 becomes -7.
int ConvertUtil::wholeNumber(const QJsonValue &value)
{
    double number = 0;
    if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            number = 0;
    }
    // Out of range is no number either.
    if (!std::isfinite(number) || number >= 2147483648.0 || number <= -2147483649.0)
        return 0;
    // The bounds above lie one past the int range because the fraction goes only now: 2147483647.9
    // passes and becomes 2147483647. Without them the cast of a larger number would be undefined.
    return static_cast<int>(std::trunc(number));
}

QString ConvertUtil::certifiedFreshIconPath(int width)
{
    return u"/images/trademark/certified/CertifiedFresh_logo_"_s + QString::number(width) + u".png"_s;
}

QString ConvertUtil::imageHost()
{
    return host();
}

void ConvertUtil::setImageHost(const QString &imageHost)
{
    // The icon paths begin with a slash, so one at the end of the host is dropped to avoid a
    // double slash in the joined address.
    host() = imageHost.endsWith(u'/') ? imageHost.chopped(1) : imageHost;
}

// A slash decides how the score is read: without one it is a letter grade, with one a fraction. A
// bare number such as "85" therefore has no verdict.
std::optional<bool> ConvertUtil::scoreIsGood(const QString &score, double cutOff)
{
    if (!score.contains(u'/')) {
        // Only the first of each sign is removed: "A-" becomes "a" and is good, while "B++" leaves
        // "b+", which matches no grade.
        QString grade = score;
        if (const qsizetype plus = grade.indexOf(u'+'); plus >= 0)
            grade.remove(plus, 1);
        if (const qsizetype minus = grade.indexOf(u'-'); minus >= 0)
            grade.remove(minus, 1);
        grade = grade.toLower();
        if (grade == u"a"_s || grade == u"b"_s)
            return true;
        if (grade == u"c"_s || grade == u"d"_s || grade == u"f"_s)
            return false;
        return std::nullopt;
    }
    const QStringList parts = score.split(u'/');
    // "1/2/3" gives three parts and no verdict.
    if (parts.size() != 2)
        return std::nullopt;
    double numbers[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const QString part = parts.at(i).trimmed();
        // An empty part keeps its 0, so "/5" is 0 / 5 and not good.
        if (part.isEmpty())
            continue;
        bool ok = false;
        numbers[i] = part.toDouble(&ok);
        // One unreadable part, as in "x/5", leaves the whole score without a verdict.
        if (!ok)
            return std::nullopt;
    }
    // 3/0 is above every cut-off and 0/0 not, as the quotient compares.
    return numbers[0] / numbers[1] > cutOff;
}

std::shared_ptr<MovieVO> ConvertUtil::convertObjectToMovie(const QJsonObject &object)
{
    auto movie = std::make_shared<MovieVO>();
    movie->abridgedCast = convertArrayToCast(arrayOf(object.value(u"abridged_cast")));
    movie->id = text(object.value(u"id"));
    // The director converter takes a plain array, so the missing case is handled here and leaves
    // the field unset.
    if (const auto directors = arrayOf(object.value(u"abridged_directors")))
        movie->abridgedDirectors = convertArrayToDirectors(*directors);
    movie->genres = texts(object.value(u"genres"));
    movie->alternateLink = text(inner(object, u"links"_s, u"alternate"_s));
    movie->castLink = text(inner(object, u"links"_s, u"cast"_s));
    movie->reviewsLink = text(inner(object, u"links"_s, u"reviews"_s));
    movie->selfLink = text(inner(object, u"links"_s, u"self"_s));
    movie->clipsLink = text(inner(object, u"links"_s, u"clips"_s));
    movie->similarLink = text(inner(object, u"links"_s, u"similar"_s));
    movie->detailedPoster = text(inner(object, u"posters"_s, u"detailed"_s));
    movie->originalPoster = text(inner(object, u"posters"_s, u"original"_s));
    movie->profilePoster = text(inner(object, u"posters"_s, u"profile"_s));
    movie->thumbnailPoster = text(inner(object, u"posters"_s, u"thumbnail"_s));
    movie->dvdReleaseDate = date(inner(object, u"release_dates"_s, u"dvd"_s));
    movie->theaterReleaseDate = date(inner(object, u"release_dates"_s, u"theater"_s));
    movie->runtime = whole(object.value(u"runtime"));
    movie->synopsis = text(object.value(u"synopsis"));
    movie->mpaaRating = text(object.value(u"mpaa_rating"));
    movie->title = text(object.value(u"title"));
    movie->year = whole(object.value(u"year"));
    movie->studio = text(object.value(u"studio"));
    movie->criticsConsensus = text(object.value(u"critics_consensus"));
    movie->imdbId = text(inner(object, u"alternate_ids"_s, u"imdb"_s));

    // Without this member the scores stay 0, the score icons empty and the movie uncertified.
    if (object.contains(u"ratings")) {
        const QJsonObject ratings = object.value(u"ratings").toObject();
        movie->audienceRating = text(ratings.value(u"audience_rating"));
        movie->audienceScore = whole(ratings.value(u"audience_score"));
        movie->criticsRating = text(ratings.value(u"critics_rating"));
        movie->criticsScore = whole(ratings.value(u"critics_score"));
        // Judged after the scores are cut to whole numbers, so 59.9 has become 59 and is rotten.
        judgeScore(movie->audienceScore, movie->audienceIcon, movie->audienceAlternativeIcon);
        judgeScore(movie->criticsScore, movie->criticsIcon, movie->criticsAlternativeIcon);
        // The mean with its fraction: 75 and 74 make 74.5, not certified.
        movie->certifiedFresh = (movie->audienceScore + movie->criticsScore) / 2.0 >= 75.0;
    }

    // The logos are filled in for every movie, certified or not; whoever shows one has to check
    // certifiedFresh first.
    movie->certifiedFreshTinyIcon = icon(certifiedFreshIconPath(45));
    movie->certifiedFreshSmallIcon = icon(certifiedFreshIconPath(60));
    movie->certifiedFreshMediumIcon = icon(certifiedFreshIconPath(120));
    movie->certifiedFreshLargeIcon = icon(certifiedFreshIconPath(240));
    movie->certifiedFreshHugeIcon = icon(certifiedFreshIconPath(300));
    return movie;
}

std::shared_ptr<ReviewVO> ConvertUtil::convertObjectToReviews(const QJsonObject &object)
{
    auto review = std::make_shared<ReviewVO>();
    review->critic = text(object.value(u"critic"));
    review->date = date(object.value(u"date"));
    review->reviewLink = text(inner(object, u"links"_s, u"review"_s));
    review->publication = text(object.value(u"publication"));
    review->quote = text(object.value(u"quote"));
    // The setter also picks the review's icons: "3/5" is 0.6, above its cut-off of 0.59, hence
    // fresh. An empty score leaves both icons empty.
    review->setOriginalScore(text(object.value(u"original_score")));
    return review;
}

std::optional<QList<std::shared_ptr<CastVO>>> ConvertUtil::convertArrayToCast(const std::optional<QJsonArray> &array)
{
    if (!array)
        return std::nullopt;
    QList<std::shared_ptr<CastVO>> cast;
    for (const QJsonValue &element : *array) {
        // An element that is not an object reads as an empty one and still adds a record, so the
        // list is as long as the array.
        const QJsonObject object = element.toObject();
        auto member = std::make_shared<CastVO>();
        member->name = text(object.value(u"name"));
        member->id = text(object.value(u"id"));
        member->characters = texts(object.value(u"characters"));
        cast.append(member);
    }
    return cast;
}

std::optional<QList<std::shared_ptr<ClipVO>>> ConvertUtil::convertArrayToClips(const std::optional<QJsonArray> &array)
{
    if (!array)
        return std::nullopt;
    QList<std::shared_ptr<ClipVO>> clips;
    for (const QJsonValue &element : *array)
        clips.append(convertObjectToClip(element.toObject()));
    return clips;
}

// The result is always set, and an empty array gives an empty list; the caller deals with a
// missing array.
std::optional<QList<std::shared_ptr<DirectorVO>>> ConvertUtil::convertArrayToDirectors(const QJsonArray &array)
{
    QList<std::shared_ptr<DirectorVO>> directors;
    for (const QJsonValue &element : array) {
        auto director = std::make_shared<DirectorVO>();
        director->name = text(element.toObject().value(u"name"));
        directors.append(director);
    }
    return directors;
}

std::shared_ptr<ClipVO> ConvertUtil::convertObjectToClip(const QJsonObject &object)
{
    auto clip = std::make_shared<ClipVO>();
    // A duration that is missing or unreadable becomes 0.
    clip->duration = whole(object.value(u"duration"));
    clip->alternativeLink = text(inner(object, u"links"_s, u"alternate"_s));
    clip->thumbnail = text(object.value(u"thumbnail"));
    clip->title = text(object.value(u"title"));
    return clip;
}
