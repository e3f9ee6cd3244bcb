/*
 * Builds the URIs of link relations and category schemes from three configured bases, then maps
 * each registered URI to an enum kind and to the member string that holds it. The constructor does
 * all the building, and afterwards the lookups only read. Keys are kept as UTF-8 so that raw
 * attribute text can be looked up without making a QString. The tables hold views into _utf8 and
 * pointers to the string members, so the object must stay in place and outlive every text pointer
 * it hands out.
 */
#include "webapis/xml/ApiVocabulary.h"

// The bases are joined to the paths as they are, with no separator added. Members are initialised
// in the order of their declaration in the class, not of this list; _genres and _genresNccp read
// GENRES_SCHEMA and GENRES_SCHEMA_NCCP, so they must stay declared after them. A new constant
// takes three steps: declare it, initialise it here and register it in the body, since a URI that
// is not registered is looked up as Other.
ApiVocabulary::ApiVocabulary(const QString &rest, const QString &schema, const QString &category2)
    : restBase(rest), schemaBase(schema), categoryBase2(category2),
      TITLE_SCHEMA(schema + u"catalog/title"),
      SERIES_TITLE_SCHEMA(schema + u"catalog/titles.series"),
      BOX_ART_SCHEMA(schema + u"catalog/titles/box_art"),
      BOX_ART_TINY_SCHEMA(schema + u"catalog/titles/box_art/38pix_w"),
      BOX_ART_SMALL_SCHEMA(schema + u"catalog/titles/box_art/64pix_w"),
      BOX_ART_88_SCHEMA(schema + u"catalog/titles/box_art/88pix_w"),
      BOX_ART_LARGE_SCHEMA(schema + u"catalog/titles/box_art/110pix_w"),
      BOX_ART_124_SCHEMA(schema + u"catalog/titles/box_art/124pix_w"),
      BOX_ART_150_SCHEMA(schema + u"catalog/titles/box_art/150pix_w"),
      SYNOPSIS_SCHEMA(schema + u"catalog/titles/synopsis"),
      SYNOPSIS_SHORT_SCHEMA(schema + u"catalog/titles/synopsis.short"),
      FORMAT_AVAILABILITY_SCHEMA(schema + u"catalog/titles/format_availability"),
      LANGUAGES_AND_AUDIO_SCHEMA(schema + u"catalog/titles/languages_and_audio"),
      SUBTITLE_LANGUAGES_SCHEMA(schema + u"catalog/titles/subtitle_languages"),
      SCREEN_FORMATS_SCHEMA(schema + u"catalog/titles/screen_formats"),
      CAST_SCHEMA(schema + u"catalog/people.cast"),
      DIRECTORS_SCHEMA(schema + u"catalog/people.directors"),
      SIMILARS_SCHEMA(schema + u"catalog/titles.similars"),
      SEASONS_SCHEMA(schema + u"catalog/titles.seasons"),
      EPISODES_SCHEMA(schema + u"catalog/titles.programs"),
      DISCS_SCHEMA(schema + u"catalog/titles.discs"),
      AWARDS_SCHEMA(schema + u"catalog/titles/awards"),
      BONUS_MATERIALS_SCHEMA(schema + u"catalog/titles/bonus_materials"),
      TINY_URL_SCHEMA(schema + u"catalog/title/ref.tiny"),
      AVAILABLE_QUEUE_SCHEMA(schema + u"queues.available"),
      QUEUES_SCHEMA(schema + u"queues"),
      RENTAL_HISTORY_SCHEMA(schema + u"rental_history"),
      RECOMMENDATIONS_SCHEMA(schema + u"recommendations"),
      TITLE_STATES_SCHEMA(schema + u"title_states"),
      RATINGS_SCHEMA(schema + u"ratings"),
      REVIEWS_SCHEMA(schema + u"reviews"),
      AT_HOME_SCHEMA(schema + u"at_home"),
      FEEDS_SCHEMA(schema + u"feeds"),
      MPAA_RATINGS_SCHEMA(rest + u"categories/mpaa_ratings"),
      MPAA_RATINGS_SCHEMA_NCCP(category2 + u"categories/mpaa_ratings"),
      TV_RATING_SCHEMA(rest + u"categories/tv_ratings"),
      TV_RATING_SCHEMA_NCCP(category2 + u"categories/tv_ratings"),
      GENRES_SCHEMA(rest + u"categories/genres"),
      GENRES_SCHEMA_NCCP(category2 + u"categories/genres"),
      NARRATIVE_SCHEMA(rest + u"categories/narrative"),
      NARRATIVE_SCHEMA_NCCP(category2 + u"categories/narrative"),
      BCP_CODES_SCHEMA(rest + u"categories/bcp47_codes"),
      BCP_CODES_SCHEMA_NCCP(category2 + u"categories/bcp47_codes"),
      QUALITY_SCHEMA(rest + u"categories/title_formats/quality"),
      QUALITY_SCHEMA_NCCP(category2 + u"categories/title_formats/quality"),
      LANGUAGES_SCHEMA(rest + u"categories/languages"),
      LANGUAGES_SCHEMA_NCCP(category2 + u"categories/languages"),
      AVAILABILITY_SCHEMA(rest + u"categories/queue_availability"),
      AVAILABILITY_SCHEMA_NCCP(category2 + u"categories/queue_availability"),
      MATURITY_LEVEL_SCHEMA(rest + u"categories/maturity_level"),
      MATURITY_LEVEL_SCHEMA_NCCP(category2 + u"categories/maturity_level"),
      TITLE_FORMAT_SCHEMA(rest + u"categories/title_formats"),
      TITLE_FORMAT_SCHEMA_NCCP(category2 + u"categories/title_formats"),
      SCREEN_FORMAT_SCHEMA(rest + u"categories/screen_formats"),
      SCREEN_FORMAT_SCHEMA_NCCP(category2 + u"categories/screen_formats"),
      TITLE_STATE_SCHEMA(rest + u"categories/title_states"),
      TITLE_STATE_SCHEMA_NCCP(category2 + u"categories/title_states"),
      IS_LANGUAGE_NATIVE_SCHEMA(rest + u"categories/is_language_native"),
      IS_LANGUAGE_NATIVE_SCHEMA_NCCP(category2 + u"categories/is_language_native"),
      _genres(GENRES_SCHEMA.toUtf8()), _genresNccp(GENRES_SCHEMA_NCCP.toUtf8())
{
    // The body adds 34 relation keys and 26 scheme keys, 60 in all, so 64 leaves room for four
    // more. Raise the number before adding a fifth, or the assert in add() can fail.
    _utf8.reserve(64);
    using R = Relation;
    add(_relations, R::Title, TITLE_SCHEMA);
    add(_relations, R::SeriesTitle, SERIES_TITLE_SCHEMA);
    add(_relations, R::BoxArt, BOX_ART_SCHEMA);
    add(_relations, R::BoxArtTiny, BOX_ART_TINY_SCHEMA);
    add(_relations, R::BoxArtSmall, BOX_ART_SMALL_SCHEMA);
    add(_relations, R::BoxArt88, BOX_ART_88_SCHEMA);
    add(_relations, R::BoxArtLarge, BOX_ART_LARGE_SCHEMA);
    add(_relations, R::BoxArt124, BOX_ART_124_SCHEMA);
    add(_relations, R::BoxArt150, BOX_ART_150_SCHEMA);
    add(_relations, R::Synopsis, SYNOPSIS_SCHEMA);
    add(_relations, R::SynopsisShort, SYNOPSIS_SHORT_SCHEMA);
    add(_relations, R::FormatAvailability, FORMAT_AVAILABILITY_SCHEMA);
    add(_relations, R::LanguagesAndAudio, LANGUAGES_AND_AUDIO_SCHEMA);
    add(_relations, R::SubtitleLanguages, SUBTITLE_LANGUAGES_SCHEMA);
    // The screen-formats link carries a category scheme as its relation, not a link relation.
    add(_relations, R::ScreenFormats, SCREEN_FORMAT_SCHEMA);
    // Both bases give the same kind here, and the text tells which one matched. The two URIs are
    // also registered as schemes below, which does not clash because relations and schemes have
    // separate tables.
    add(_relations, R::ScreenFormats, SCREEN_FORMAT_SCHEMA_NCCP);
    add(_relations, R::Cast, CAST_SCHEMA);
    add(_relations, R::Directors, DIRECTORS_SCHEMA);
    add(_relations, R::Similars, SIMILARS_SCHEMA);
    add(_relations, R::Seasons, SEASONS_SCHEMA);
    add(_relations, R::Episodes, EPISODES_SCHEMA);
    add(_relations, R::Discs, DISCS_SCHEMA);
    add(_relations, R::Awards, AWARDS_SCHEMA);
    add(_relations, R::BonusMaterials, BONUS_MATERIALS_SCHEMA);
    add(_relations, R::TinyUrl, TINY_URL_SCHEMA);
    add(_relations, R::AvailableQueue, AVAILABLE_QUEUE_SCHEMA);
    add(_relations, R::Queues, QUEUES_SCHEMA);
    add(_relations, R::RentalHistory, RENTAL_HISTORY_SCHEMA);
    add(_relations, R::Recommendations, RECOMMENDATIONS_SCHEMA);
    add(_relations, R::TitleStates, TITLE_STATES_SCHEMA);
    add(_relations, R::Ratings, RATINGS_SCHEMA);
    add(_relations, R::Reviews, REVIEWS_SCHEMA);
    add(_relations, R::AtHome, AT_HOME_SCHEMA);
    add(_relations, R::Feeds, FEEDS_SCHEMA);

    using S = Scheme;
    // The pairs hold pointers because add() keeps the address of the string it is given. With
    // copies in this local array, the table entries would point to dead strings once the
    // constructor returns. Each kind is listed twice, first under the REST base and then under the
    // second category base.
    const std::pair<S, const QString *> schemes[] = {
        {S::MpaaRatings, &MPAA_RATINGS_SCHEMA}, {S::MpaaRatings, &MPAA_RATINGS_SCHEMA_NCCP},
        {S::TvRatings, &TV_RATING_SCHEMA}, {S::TvRatings, &TV_RATING_SCHEMA_NCCP},
        {S::Genres, &GENRES_SCHEMA}, {S::Genres, &GENRES_SCHEMA_NCCP},
        {S::Narrative, &NARRATIVE_SCHEMA}, {S::Narrative, &NARRATIVE_SCHEMA_NCCP},
        {S::BcpCodes, &BCP_CODES_SCHEMA}, {S::BcpCodes, &BCP_CODES_SCHEMA_NCCP},
        {S::Quality, &QUALITY_SCHEMA}, {S::Quality, &QUALITY_SCHEMA_NCCP},
        {S::Languages, &LANGUAGES_SCHEMA}, {S::Languages, &LANGUAGES_SCHEMA_NCCP},
        {S::Availability, &AVAILABILITY_SCHEMA}, {S::Availability, &AVAILABILITY_SCHEMA_NCCP},
        {S::MaturityLevel, &MATURITY_LEVEL_SCHEMA}, {S::MaturityLevel, &MATURITY_LEVEL_SCHEMA_NCCP},
        {S::TitleFormat, &TITLE_FORMAT_SCHEMA}, {S::TitleFormat, &TITLE_FORMAT_SCHEMA_NCCP},
        {S::ScreenFormat, &SCREEN_FORMAT_SCHEMA}, {S::ScreenFormat, &SCREEN_FORMAT_SCHEMA_NCCP},
        {S::TitleState, &TITLE_STATE_SCHEMA}, {S::TitleState, &TITLE_STATE_SCHEMA_NCCP},
        {S::IsLanguageNative, &IS_LANGUAGE_NATIVE_SCHEMA}, {S::IsLanguageNative, &IS_LANGUAGE_NATIVE_SCHEMA_NCCP},
    };
    for (const auto &[kind, text] : schemes)
        add(_schemes, kind, *text);
}

// Registers one URI in a table. The address of text is stored in the entry, so text must be a
// member of this object and never a temporary. The key is a view of bytes owned by _utf8, as the
// local result of toUtf8() would be gone after the call.
template <class Kind>
void ApiVocabulary::add(Table<Kind> &table, Kind kind, const QString &text)
{
    // Checked before the append, so that the vector never has to grow. A duplicate URI takes up a
    // slot too, although its key is not used.
    Q_ASSERT(_utf8.size() < _utf8.capacity());
    const QByteArray &key = _utf8.emplace_back(text.toUtf8());
    // With two equal bases the first constant keeps the key.
    table.findOrAdd(std::string_view(key.constData(), size_t(key.size())), [&] { return Entry<Kind>{kind, &text}; });
}

// Looks up one link relation as UTF-8 bytes. The schema base followed by
// "catalog/titles/box_art/38pix_w" gives BoxArtTiny, with text pointing to BOX_ART_TINY_SCHEMA. A
// caller that needs only the kind leaves text out.
ApiVocabulary::Relation ApiVocabulary::relation(std::string_view rel, const QString **text) const
{
    const Entry<Relation> *found = _relations.find(rel);
    // The pointer is written on a miss as well, so a caller that reuses one variable does not keep
    // the text of an earlier match.
    if (text)
        *text = found ? found->text : nullptr;
    return found ? found->kind : Relation::Other;
}

// Works like relation() on the scheme table. "categories/genres" under either base gives Genres,
// so a caller that must know the base has to look at the text.
ApiVocabulary::Scheme ApiVocabulary::scheme(std::string_view scheme, const QString **text) const
{
    const Entry<Scheme> *found = _schemes.find(scheme);
    if (text)
        *text = found ? found->text : nullptr;
    return found ? found->kind : Scheme::Other;
}

// A substring search, for schemes that scheme() reports as Other because they carry more than the
// registered URI: the REST base followed by "categories/genres/12" is accepted here. It scans the
// text up to twice.
bool ApiVocabulary::containsGenresScheme(std::string_view scheme) const
{
    const auto contains = [scheme](const QByteArray &part) {
        // An empty text is found at position 0 of any string, so without the first test an empty
        // part would accept every scheme.
        return !part.isEmpty() && scheme.find(std::string_view(part.constData(), size_t(part.size()))) != std::string_view::npos;
    };
    return contains(_genres) || contains(_genresNccp);
}
