#pragma once

#include "webapis/vo/AwardNomineeVO.h"
#include "webapis/vo/AwardVO.h"
#include "webapis/vo/AwardWinnerVO.h"
#include "webapis/vo/CategoryItemVO.h"
#include "webapis/vo/FormatAvailabilityVO.h"
#include "webapis/vo/LinkItemVO.h"
#include "webapis/vo/ScreenFormatVO.h"
#include "webapis/vo/SharedList.h"
#include "webapis/vo/TitleStateVO.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>

// A catalog title as the service returns it, alone or as a list entry. Records are shared, never
// copied: the same record may sit in a page, a whole queue, the selected title and an event.
// Text fields are null until set; a missing attribute reads as the empty text, and code treats both
// as absent. Numbers are NaN until set, dates invalid until set, lists and links null until read.
class CatalogItemVO
{
public:
    // Expansion names; a request joins them with "," and nests one in another with "/".
    static inline const QString EXPAND_QUEUE_ITEM = QStringLiteral("@queue_item");
    static inline const QString EXPAND_AT_HOME_ITEM = QStringLiteral("@at_home_item");
    static inline const QString EXPAND_RENTAL_HISTORY_ITEM = QStringLiteral("@rental_history_item");
    static inline const QString EXPAND_RECOMMENDATION_ITEM = QStringLiteral("@recommendation");
    static inline const QString EXPAND_FILMOGRAPHY_ITEM = QStringLiteral("@filmography_item");
    static inline const QString EXPAND_RATINGS_ITEM = QStringLiteral("@ratings_item");
    static inline const QString EXPAND_TITLE = QStringLiteral("@title");
    static inline const QString EXPAND_BOX_ART = QStringLiteral("@box_art");
    static inline const QString EXPAND_SYNOPSIS = QStringLiteral("@synopsis");
    static inline const QString EXPAND_SHORT_SYNOPSIS = QStringLiteral("@short_synopsis");
    static inline const QString EXPAND_FORMATS = QStringLiteral("@formats");
    static inline const QString EXPAND_SCREEN_FORMATS = QStringLiteral("@screen_formats");
    static inline const QString EXPAND_CAST = QStringLiteral("@cast");
    static inline const QString EXPAND_DIRECTORS = QStringLiteral("@directors");
    static inline const QString EXPAND_LANGUAGES_AND_AUDIO = QStringLiteral("@languages_and_audio");
    static inline const QString EXPAND_SUBTITLE_LANGUAGES = QStringLiteral("@subtitle_languages");
    static inline const QString EXPAND_SEASONS = QStringLiteral("@seasons");
    static inline const QString EXPAND_EPISODES = QStringLiteral("@episodes");
    static inline const QString EXPAND_DISCS = QStringLiteral("@discs");
    static inline const QString EXPAND_SIMILARS = QStringLiteral("@similars");
    static inline const QString EXPAND_FILMOGRAPHY = QStringLiteral("@filmography");
    static inline const QString EXPAND_BONUS_MATERIALS = QStringLiteral("@bonus_materials");
    static inline const QString EXPAND_AWARDS = QStringLiteral("@awards");

    CatalogItemVO() = default;
    virtual ~CatalogItemVO() = default;

    QString id;        // the record's own URL (queue, rating, rental entry...)
    QString netflixId; // the catalog title's URL, else id
    QString groupId;   // the series' URL, else netflixId
    QString titleShort;
    QString titleRegular;
    QString boxArtTiny;  // 38 px wide
    QString boxArtSmall; // 64 px
    QString boxArtLarge; // 110 px
    QString boxArt88;
    QString boxArt124;
    QString boxArt150;
    QString boxArtHiDef;
    QString maturityLevel;
    QString rating = QStringLiteral("NR");
    double releaseYear = std::numeric_limits<double>::quiet_NaN();
    double runtime = std::numeric_limits<double>::quiet_NaN(); // seconds
    double averageRating = std::numeric_limits<double>::quiet_NaN();
    QDateTime lastUpdated;
    int seasonNumber = 0;
    int sequence = 0;
    SharedList<CategoryItemVO> categories;
    SharedList<LinkItemVO> links;
    std::shared_ptr<TitleStateVO> titleState; // set by the title-state requests, never by a reader
    std::shared_ptr<LinkItemVO> synopsis;
    std::shared_ptr<LinkItemVO> shortSynopsis;
    std::shared_ptr<LinkItemVO> cast;
    std::shared_ptr<LinkItemVO> directors;
    std::shared_ptr<LinkItemVO> awards;
    std::shared_ptr<LinkItemVO> screenFormats;
    std::shared_ptr<LinkItemVO> seasons;
    std::shared_ptr<LinkItemVO> episodes;
    std::shared_ptr<LinkItemVO> similars;
    std::shared_ptr<LinkItemVO> officialSite;
    std::shared_ptr<LinkItemVO> webPage;
    std::shared_ptr<LinkItemVO> tinyUrl;
    std::shared_ptr<LinkItemVO> formats;
    std::shared_ptr<LinkItemVO> discs;
    bool isInstant = false;
    bool isDvd = false;
    bool isBluray = false;
    SharedList<LinkItemVO> castList;
    SharedList<FormatAvailabilityVO> formatsList;
    SharedList<ScreenFormatVO> screenFormatsList;
    SharedList<LinkItemVO> similarsList;
    QString synopsisString;
    QString synopsisShortString;
    SharedList<LinkItemVO> directorList;
    SharedList<AwardWinnerVO> awardsWinnerList;
    SharedList<AwardNomineeVO> awardsNomineeList;
    SharedList<AwardVO> awardsList; // wins, then nominations
    SharedList<LinkItemVO> discsList;
    SharedList<LinkItemVO> episodesList;
    SharedList<LinkItemVO> seasonsList;
    SharedList<CatalogItemVO> filmographyList;    // filled by no reader; the queue copy carries it
    SharedList<CatalogItemVO> bonusMaterialsList; // likewise
    std::shared_ptr<QStringList> genres = std::make_shared<QStringList>(); // one list per record

protected:
    // Only the queue copy copies a title, and only into the base part of a queue entry.
    friend class NetflixXMLUtilV2;
    CatalogItemVO(const CatalogItemVO &) = default;
    CatalogItemVO &operator=(const CatalogItemVO &) = default;
};
