#pragma once

#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/FormatAvailabilityVO.h"
#include "webapis/vo/ScreenFormatVO.h"
#include "webapis/vo/TitleStateVO.h"

#include <QString>

#include <pugixml.hpp>

#include <memory>

// Readers of version 1 answers (the catalog search sent with v=1.0). A version 1 title keeps its
// names and box art in attributes, tells its links apart by their title rather than their relation,
// and names its categories under the REST base only. Stateless; the URIs compared come from
// NetflixXMLUtilV2::vocabulary(). Nothing an answer holds makes a reader fail.
class NetflixXMLUtilV1
{
public:
    // Element names.
    static constexpr const char *ID = "id";
    static constexpr const char *TITLE = "title";
    static constexpr const char *BOX_ART = "box_art";
    static constexpr const char *LINK = "link";
    static constexpr const char *RELEASE_YEAR = "release_year";
    static constexpr const char *RUNTIME = "runtime";
    static constexpr const char *CATEGORY = "category";
    static constexpr const char *AVERAGE_RATING = "average_rating";
    static constexpr const char *USER_RATING = "user_rating";
    static constexpr const char *PREDICTED_RATING = "predicted_rating";
    static constexpr const char *POSITION_NODE = "position";
    static constexpr const char *UPDATED_NODE = "updated";
    static constexpr const char *SHIPPED_DATE = "shipped_date";
    static constexpr const char *ESTIMATED_ARRIVAL_DATE = "estimated_arrival_date";
    static constexpr const char *WATCHED_DATE = "watched_date";
    static constexpr const char *RETURNED_DATE = "returned_date";
    static constexpr const char *VIEWED_TIME = "viewed_time";
    static constexpr const char *FORMAT = "format";
    static constexpr const char *PREFERRED_FORMAT = "preferred_format";
    static constexpr const char *CATALOG_TITLE = "catalog_title";

    // Link titles.
    static inline const QString SYNOPSIS_ATTR = QStringLiteral("synopsis");
    static inline const QString CAST_ATTR = QStringLiteral("cast");
    static inline const QString DIRECTOR_ATTR = QStringLiteral("directors");
    static inline const QString AWARDS_ATTR = QStringLiteral("awards");
    static inline const QString FORMATS_ATTR = QStringLiteral("formats");
    static inline const QString SCREEN_FORMATS_ATTR = QStringLiteral("screen formats");
    static inline const QString SEASONS_ATTR = QStringLiteral("seasons");
    static inline const QString EPISODES_ATTR = QStringLiteral("episodes");
    static inline const QString SIMILARS_ATTR = QStringLiteral("similars");
    static inline const QString OFFICIAL_SITE_ATTR = QStringLiteral("official webpage");
    static inline const QString NETFLIX_PAGE_ATTR = QStringLiteral("web page");
    static inline const QString DISCS_ATTR = QStringLiteral("discs");

    // Format labels.
    static inline const QString TITLE_FORMAT_INSTANT = QStringLiteral("instant");
    static inline const QString TITLE_FORMAT_DVD = QStringLiteral("DVD");
    static inline const QString TITLE_FORMAT_BLURAY = QStringLiteral("Blu-ray");

    // One catalog title (or a version 1 list entry) into target, else into a new CatalogItemVO.
    // The entry's own children (ratings, position, dates) are read only into a record of that kind.
    static std::shared_ptr<CatalogItemVO> handleXMLToCatalogItemVO(const pugi::xml_node &node,
                                                                   std::shared_ptr<CatalogItemVO> target = {});

    // The category, its dates and nothing more: version 1 formats carry no runtime, rating,
    // quality or languages.
    static std::shared_ptr<FormatAvailabilityVO> handleFormatAvailability(const pugi::xml_node &node);
    static std::shared_ptr<ScreenFormatVO> handleScreenFormat(const pugi::xml_node &node);
    // As the version 2 reader, except that in an entry's format only the title format counts, and
    // only to tell a disc entry from an instant one.
    static std::shared_ptr<TitleStateVO> handleTitleState(const pugi::xml_node &node);

    // Links, categories, awards, persons, texts, numbers and dates read as in version 2: use the
    // readers of NetflixXMLUtilV2.
};
