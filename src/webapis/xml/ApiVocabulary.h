#pragma once

#include <QByteArray>
#include <QString>

#include "webapis/xml/TextMap.h"

#include <string_view>
#include <vector>

// The URIs with which version 2 answers name their link relations (under the schema base) and their
// category schemes (under the REST base and again under the second category base). They come from
// the configuration, so they are built at run time; readers look a raw attribute up once and get back
// the kind and the shared text of the constant.
class ApiVocabulary
{
public:
    enum class Relation : unsigned char {
        Other, Title, SeriesTitle, BoxArt, BoxArtTiny, BoxArtSmall, BoxArt88, BoxArtLarge, BoxArt124,
        BoxArt150, Synopsis, SynopsisShort, FormatAvailability, LanguagesAndAudio, SubtitleLanguages,
        ScreenFormats, Cast, Directors, Similars, Seasons, Episodes, Discs, Awards, BonusMaterials,
        TinyUrl, AvailableQueue, Queues, RentalHistory, Recommendations, TitleStates, Ratings, Reviews,
        AtHome, Feeds
    };
    // One kind per scheme pair: every rule accepts the scheme under either base.
    enum class Scheme : unsigned char {
        Other, MpaaRatings, TvRatings, Genres, Narrative, BcpCodes, Quality, Languages, Availability,
        MaturityLevel, TitleFormat, ScreenFormat, TitleState, IsLanguageNative
    };

    static inline const QString DefaultRestBase = QStringLiteral("http://127.0.0.1:8765/api/");
    static inline const QString DefaultSchemaBase = QStringLiteral("http://127.0.0.1:8765/schema/");
    static inline const QString DefaultCategoryBase2 = QStringLiteral("http://127.0.0.1:8765/nccp/");

    // Each base ends in "/".
    ApiVocabulary(const QString &restBase = DefaultRestBase, const QString &schemaBase = DefaultSchemaBase,
                  const QString &categoryBase2 = DefaultCategoryBase2);
    ApiVocabulary(const ApiVocabulary &) = delete; // the lookup tables point into the members
    ApiVocabulary &operator=(const ApiVocabulary &) = delete;

    // The matching kind, and in *text the constant's own string, or Other and no text.
    Relation relation(std::string_view rel, const QString **text = nullptr) const;
    Scheme scheme(std::string_view scheme, const QString **text = nullptr) const;
    // The genre rule also takes a scheme that only contains a genres scheme.
    bool containsGenresScheme(std::string_view scheme) const;

    const QString restBase;
    const QString schemaBase;
    const QString categoryBase2;

    // Link relations.
    const QString TITLE_SCHEMA;
    const QString SERIES_TITLE_SCHEMA;
    const QString BOX_ART_SCHEMA;
    const QString BOX_ART_TINY_SCHEMA;
    const QString BOX_ART_SMALL_SCHEMA;
    const QString BOX_ART_88_SCHEMA;
    const QString BOX_ART_LARGE_SCHEMA;
    const QString BOX_ART_124_SCHEMA;
    const QString BOX_ART_150_SCHEMA;
    const QString SYNOPSIS_SCHEMA;
    const QString SYNOPSIS_SHORT_SCHEMA;
    const QString FORMAT_AVAILABILITY_SCHEMA;
    const QString LANGUAGES_AND_AUDIO_SCHEMA;
    const QString SUBTITLE_LANGUAGES_SCHEMA;
    const QString SCREEN_FORMATS_SCHEMA;
    const QString CAST_SCHEMA;
    const QString DIRECTORS_SCHEMA;
    const QString SIMILARS_SCHEMA;
    const QString SEASONS_SCHEMA;
    const QString EPISODES_SCHEMA;
    const QString DISCS_SCHEMA;
    const QString AWARDS_SCHEMA;
    const QString BONUS_MATERIALS_SCHEMA;
    const QString TINY_URL_SCHEMA;
    const QString AVAILABLE_QUEUE_SCHEMA;
    const QString QUEUES_SCHEMA;
    const QString RENTAL_HISTORY_SCHEMA;
    const QString RECOMMENDATIONS_SCHEMA;
    const QString TITLE_STATES_SCHEMA;
    const QString RATINGS_SCHEMA;
    const QString REVIEWS_SCHEMA;
    const QString AT_HOME_SCHEMA;
    const QString FEEDS_SCHEMA;

    // Category schemes, under the REST base and under the second category base.
    const QString MPAA_RATINGS_SCHEMA, MPAA_RATINGS_SCHEMA_NCCP;
    const QString TV_RATING_SCHEMA, TV_RATING_SCHEMA_NCCP;
    const QString GENRES_SCHEMA, GENRES_SCHEMA_NCCP;
    const QString NARRATIVE_SCHEMA, NARRATIVE_SCHEMA_NCCP;
    const QString BCP_CODES_SCHEMA, BCP_CODES_SCHEMA_NCCP;
    const QString QUALITY_SCHEMA, QUALITY_SCHEMA_NCCP;
    const QString LANGUAGES_SCHEMA, LANGUAGES_SCHEMA_NCCP;
    const QString AVAILABILITY_SCHEMA, AVAILABILITY_SCHEMA_NCCP;
    const QString MATURITY_LEVEL_SCHEMA, MATURITY_LEVEL_SCHEMA_NCCP;
    const QString TITLE_FORMAT_SCHEMA, TITLE_FORMAT_SCHEMA_NCCP;
    const QString SCREEN_FORMAT_SCHEMA, SCREEN_FORMAT_SCHEMA_NCCP;
    const QString TITLE_STATE_SCHEMA, TITLE_STATE_SCHEMA_NCCP;
    const QString IS_LANGUAGE_NATIVE_SCHEMA, IS_LANGUAGE_NATIVE_SCHEMA_NCCP;

private:
    template <class Kind>
    struct Entry
    {
        Kind kind{};
        const QString *text = nullptr;
    };
    template <class Kind>
    using Table = TextMap<Entry<Kind>>;

    template <class Kind>
    void add(Table<Kind> &table, Kind kind, const QString &text);

    std::vector<QByteArray> _utf8; // the keys' storage; reserved up front so it never moves
    Table<Relation> _relations{40};
    Table<Scheme> _schemes{32};
    QByteArray _genres;
    QByteArray _genresNccp;
};
