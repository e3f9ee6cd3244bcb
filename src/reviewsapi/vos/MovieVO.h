#pragma once

#include "reviewsapi/vos/CastVO.h"
#include "reviewsapi/vos/DirectorVO.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A movie of the review site. Fields the answer does not fill stay empty, 0 or false; the icons
// are addresses on the review site's image host.
class MovieVO
{
public:
    std::optional<QList<std::shared_ptr<CastVO>>> abridgedCast;
    QString id;
    std::optional<QList<std::shared_ptr<DirectorVO>>> abridgedDirectors;
    std::optional<QStringList> genres;
    QString alternateLink;
    QString castLink;
    QString reviewsLink;
    QString selfLink;
    QString clipsLink;
    QString similarLink;
    QString detailedPoster;
    QString originalPoster;
    QString profilePoster;
    QString thumbnailPoster;
    QDateTime dvdReleaseDate;     // invalid: none
    QDateTime theaterReleaseDate; // invalid: none
    int runtime = 0;
    QString synopsis;
    QString mpaaRating;
    QString title;
    int year = 0;
    QString studio;
    QString audienceRating;
    int audienceScore = 0;
    QString audienceIcon;
    QString audienceAlternativeIcon;
    QString criticsRating;
    int criticsScore = 0;
    QString criticsConsensus;
    QString criticsIcon;
    QString criticsAlternativeIcon;
    QString imdbId; // the IMDb title number without its "tt"
    bool certifiedFresh = false;
    QString certifiedFreshTinyIcon;
    QString certifiedFreshSmallIcon;
    QString certifiedFreshMediumIcon;
    QString certifiedFreshLargeIcon;
    QString certifiedFreshHugeIcon;
};
