#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class CastVO;
class ClipVO;
class DirectorVO;
class MovieVO;
class ReviewVO;

// Turns the review site's JSON records into ours, judging the scores on the way.
class ConvertUtil
{
public:
    ConvertUtil() = delete;

    static inline const QString FRESH_ICON_PATH = QStringLiteral("/images/trademark/fresh_45.png");
    static inline const QString POPCORN_ICON_PATH = QStringLiteral("/images/trademark/popcorn.png");
    static inline const QString ROTTEN_ICON_PATH = QStringLiteral("/images/trademark/rotten_45.png");
    // The certified-fresh logo in a width of 45, 60, 120, 240 or 300.
    static QString certifiedFreshIconPath(int width);

    // The review site's image host (scheme and host), from the settings; the icons are addresses on it.
    static QString imageHost();
    static void setImageHost(const QString &host);
    static QString icon(const QString &path) { return imageHost() + path; }

    // Whether a critic's own score is good: "n/m" (an empty part reads as 0) when its quotient is
    // above the cut-off; a letter grade, its first "+" and "-" ignored, for A or B, not for C, D
    // or F. None for any other score.
    static std::optional<bool> scoreIsGood(const QString &score, double cutOff);

    // A JSON number with its fraction cut off, or a text read as one; anything else is 0.
    static int wholeNumber(const QJsonValue &value);

    static std::shared_ptr<MovieVO> convertObjectToMovie(const QJsonObject &movie);
    static std::shared_ptr<ReviewVO> convertObjectToReviews(const QJsonObject &review);
    // None for none, else one record per element in order.
    static std::optional<QList<std::shared_ptr<CastVO>>> convertArrayToCast(const std::optional<QJsonArray> &cast);
    static std::optional<QList<std::shared_ptr<ClipVO>>> convertArrayToClips(const std::optional<QJsonArray> &clips);

private:
    static std::optional<QList<std::shared_ptr<DirectorVO>>> convertArrayToDirectors(const QJsonArray &directors);
    static std::shared_ptr<ClipVO> convertObjectToClip(const QJsonObject &clip);
};
