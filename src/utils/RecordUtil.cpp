/*
 * Turns catalog titles and people into plain QVariant maps and builds new objects from such maps.
 * toRecord goes through encode and write, which runs visit with a Writer; fromRecord goes through
 * decode and read, which runs the same visit with a Reader, so both directions share one list of
 * keys. Nested objects and lists recurse through the same overloads. A kind entry in the map picks
 * the class to create on the way back. A value of the wrong type at any depth makes the outermost
 * read fail.
 */
#include "utils/RecordUtil.h"

#include "webapis/vo/AtHomeItemVO.h"
#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/LangaugeFormatVO.h"
#include "webapis/vo/PersonVO.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/RentalHistoryItemVO.h"
#include "webapis/vo/SubtitleVO.h"

#include <QTimeZone>
#include <QVariantMap>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Each record type lists its fields once, in visit(); a Writer turns them into a record, a Reader
// fills a new object from one and notes any field of the wrong shape.
struct Writer;
struct Reader;

// A derived class without its own overload here still compiles, because its base's overload
// accepts it, but its extra fields are then left out of the record.
template<class V>
void visit(V &v, CategoryItemVO &o);
template<class V>
void visit(V &v, SubtitleVO &o);
template<class V>
void visit(V &v, LinkItemVO &o);
template<class V>
void visit(V &v, TitleStateItemVO &o);
template<class V>
void visit(V &v, TitleStateVO &o);
template<class V>
void visit(V &v, LangaugeFormatVO &o);
template<class V>
void visit(V &v, FormatAvailabilityVO &o);
template<class V>
void visit(V &v, ScreenFormatVO &o);
template<class V>
void visit(V &v, AwardVO &o);
template<class V>
void visit(V &v, CatalogItemVO &o);
template<class V>
void visit(V &v, QueueItemVO &o);
template<class V>
void visit(V &v, AtHomeItemVO &o);
template<class V>
void visit(V &v, RentalHistoryItemVO &o);
template<class V>
void visit(V &v, RatingsItemVO &o);
template<class V>
void visit(V &v, PersonVO &o);

// The encode overloads mirror the decode ones: the QVariant type stored here is the exact type
// that decode tests for, so the two must change together.
QVariant encode(const QString &value)
{
    return value;
}
QVariant encode(double value)
{
    return value;
}
QVariant encode(int value)
{
    return value;
}
QVariant encode(bool value)
{
    return value;
}
// Stored as milliseconds since 1970 in UTC, so 86400000 stands for 2 January 1970, 00:00 UTC. An
// invalid date becomes an invalid QVariant, which the Reader takes as a missing field.
QVariant encode(const QDateTime &value)
{
    return value.isValid() ? QVariant(qlonglong(value.toMSecsSinceEpoch())) : QVariant();
}
// An empty optional is written as an invalid QVariant, which keeps it distinct from a stored 0.
QVariant encode(const std::optional<int> &value)
{
    return value ? QVariant(*value) : QVariant();
}
QVariant encode(const std::shared_ptr<QStringList> &value)
{
    return value ? QVariant(*value) : QVariant();
}
// Declared above Writer because its template finds encode for these field types only among earlier
// declarations. The two plain overloads win over the shared_ptr template on an exact match;
// without them the template would be chosen and the kind entry left out.
QVariant encode(const std::shared_ptr<AwardVO> &value);
QVariant encode(const std::shared_ptr<CatalogItemVO> &value);
template<class T>
QVariant encode(const std::shared_ptr<T> &value);
template<class T>
QVariant encode(const SharedList<T> &value);

// The decode overloads compare type ids first, since toInt and its kin return a default such as 0
// for a value they cannot convert. When one returns false, out is untouched.
bool decode(const QVariant &in, QString &out)
{
    if (in.typeId() != QMetaType::QString)
        return false;
    out = in.toString();
    return true;
}
// An int is refused here: a record holding 4 as an int does not read as 4.0.
bool decode(const QVariant &in, double &out)
{
    if (in.typeId() != QMetaType::Double)
        return false;
    out = in.toDouble();
    return true;
}
bool decode(const QVariant &in, int &out)
{
    if (in.typeId() != QMetaType::Int)
        return false;
    out = in.toInt();
    return true;
}
bool decode(const QVariant &in, bool &out)
{
    if (in.typeId() != QMetaType::Bool)
        return false;
    out = in.toBool();
    return true;
}
// The date comes back in UTC whatever zone it had when written; the instant is the same.
bool decode(const QVariant &in, QDateTime &out)
{
    if (in.typeId() != QMetaType::LongLong)
        return false;
    out = QDateTime::fromMSecsSinceEpoch(in.toLongLong(), QTimeZone::utc());
    return true;
}
bool decode(const QVariant &in, std::optional<int> &out)
{
    int value = 0;
    if (!decode(in, value))
        return false;
    out = value;
    return true;
}
bool decode(const QVariant &in, std::shared_ptr<QStringList> &out)
{
    if (in.typeId() != QMetaType::QStringList)
        return false;
    out = std::make_shared<QStringList>(in.toStringList());
    return true;
}
bool decode(const QVariant &in, std::shared_ptr<AwardVO> &out);
bool decode(const QVariant &in, std::shared_ptr<CatalogItemVO> &out);
template<class T>
bool decode(const QVariant &in, std::shared_ptr<T> &out);
template<class T>
bool decode(const QVariant &in, SharedList<T> &out);

struct Writer
{
    QVariantMap record;

    template<class T>
    void operator()(const char *key, const T &field)
    {
        record.insert(QString::fromLatin1(key), encode(field));
    }
};

// One wrong field does not stop the walk: the remaining fields are still read and ok stays false.
// The object may then be partly filled, so it must be dropped when read returns false.
struct Reader
{
    QVariantMap record;
    bool ok = true;

    // A missing field keeps its default; a field of another shape spoils the record.
    template<class T>
    void operator()(const char *key, T &field)
    {
        const QVariant value = record.value(QString::fromLatin1(key));
        if (value.isValid() && !decode(value, field))
            ok = false;
    }
};

// The static type T selects the visit overload, so a pointer has to be cast to its real subtype
// first, as encode does for titles.
template<class T>
QVariantMap write(const T &object)
{
    Writer writer;
    visit(writer, const_cast<T &>(object)); // a Writer only reads
    return writer.record;
}

template<class T>
bool read(const QVariant &in, T &object)
{
    if (in.typeId() != QMetaType::QVariantMap)
        return false;
    Reader reader{in.toMap()};
    visit(reader, object);
    return reader.ok;
}

// Writes only the fields of T and no note of a class derived from it. A type held through a base
// pointer needs its own overload that records a kind, as awards and titles have.
template<class T>
QVariant encode(const std::shared_ptr<T> &value)
{
    return value ? QVariant(write(*value)) : QVariant();
}

// Entries go back through encode, so a title in a list gets its kind entry too. They must not be
// null: a null entry is written as an invalid value, and decode refuses a list that holds one.
template<class T>
QVariant encode(const SharedList<T> &value)
{
    if (!value)
        return {};
    QVariantList records;
    records.reserve(value->size());
    for (const std::shared_ptr<T> &item : *value)
        records.append(encode(item));
    return records;
}

template<class T>
bool decode(const QVariant &in, std::shared_ptr<T> &out)
{
    auto object = std::make_shared<T>();
    if (!read(in, *object))
        return false;
    out = std::move(object);
    return true;
}

// The first entry that does not decode fails the whole list, and with it the record that holds the
// list.
template<class T>
bool decode(const QVariant &in, SharedList<T> &out)
{
    if (in.typeId() != QMetaType::QVariantList)
        return false;
    auto list = makeSharedList<T>();
    for (const QVariant &record : in.toList()) {
        std::shared_ptr<T> item;
        if (!decode(record, item))
            return false;
        list->append(std::move(item));
    }
    out = std::move(list);
    return true;
}

// The subtype of a record, so that it reads back as what it was.
const QString KindKey = u"kind"_s;

QVariant encode(const std::shared_ptr<AwardVO> &value)
{
    if (!value)
        return {};
    QVariantMap record = write(*value);
    if (std::dynamic_pointer_cast<AwardWinnerVO>(value))
        record.insert(KindKey, u"winner"_s);
    else if (std::dynamic_pointer_cast<AwardNomineeVO>(value))
        record.insert(KindKey, u"nominee"_s);
    return record;
}

// An award with a missing or unknown kind reads as a plain AwardVO, whereas a title in that case
// is refused.
bool decode(const QVariant &in, std::shared_ptr<AwardVO> &out)
{
    const QString kind = in.toMap().value(KindKey).toString();
    std::shared_ptr<AwardVO> award;
    if (kind == u"winner")
        award = std::make_shared<AwardWinnerVO>();
    else if (kind == u"nominee")
        award = std::make_shared<AwardNomineeVO>();
    else
        award = std::make_shared<AwardVO>();
    if (!read(in, *award))
        return false;
    out = std::move(award);
    return true;
}

// A rental history entry is also an AtHomeItemVO, so testing for that first would write it as
// atHome and lose watchedDate, viewedTime and returnedDate. Objects held in fields are written in
// full by recursion, so the object graph must have no cycle: nothing here remembers what was
// already written.
QVariant encode(const std::shared_ptr<CatalogItemVO> &value)
{
    if (!value)
        return {};
    QVariantMap record;
    // Most derived first.
    if (const auto rental = std::dynamic_pointer_cast<RentalHistoryItemVO>(value)) {
        record = write(*rental);
        record.insert(KindKey, u"rentalHistory"_s);
    } else if (const auto atHome = std::dynamic_pointer_cast<AtHomeItemVO>(value)) {
        record = write(*atHome);
        record.insert(KindKey, u"atHome"_s);
    } else if (const auto queued = std::dynamic_pointer_cast<QueueItemVO>(value)) {
        record = write(*queued);
        record.insert(KindKey, u"queue"_s);
    } else if (const auto rated = std::dynamic_pointer_cast<RatingsItemVO>(value)) {
        record = write(*rated);
        record.insert(KindKey, u"ratings"_s);
    } else {
        record = write(*value);
        record.insert(KindKey, u"catalog"_s);
    }
    return record;
}

// Fills the object while its type is still T, so that the subtype's visit overload runs, and only
// then hands it over as a CatalogItemVO.
template<class T>
bool decodeAs(const QVariant &in, std::shared_ptr<CatalogItemVO> &out)
{
    auto object = std::make_shared<T>();
    if (!read(in, *object))
        return false;
    out = std::move(object);
    return true;
}

// The kind must be a string and one of the five that encode writes; there is no fallback to a
// plain title.
bool decode(const QVariant &in, std::shared_ptr<CatalogItemVO> &out)
{
    const QVariant kindValue = in.toMap().value(KindKey);
    if (kindValue.typeId() != QMetaType::QString)
        return false;
    const QString kind = kindValue.toString();
    if (kind == u"catalog")
        return decodeAs<CatalogItemVO>(in, out);
    if (kind == u"queue")
        return decodeAs<QueueItemVO>(in, out);
    if (kind == u"atHome")
        return decodeAs<AtHomeItemVO>(in, out);
    if (kind == u"rentalHistory")
        return decodeAs<RentalHistoryItemVO>(in, out);
    if (kind == u"ratings")
        return decodeAs<RatingsItemVO>(in, out);
    return false;
}

// Stored records are read by these keys. After a key is renamed, older records still read but
// leave that field at its default; after a field's type changes, they fail. Base and derived
// fields share one flat map, so a key must be unique along the whole chain, and none may be
// "kind", which is inserted after the fields.
template<class V>
void visit(V &v, CategoryItemVO &o)
{
    v("scheme", o.scheme);
    v("label", o.label);
    v("term", o.term);
}

template<class V>
void visit(V &v, SubtitleVO &o)
{
    visit(v, static_cast<CategoryItemVO &>(o));
    v("primary", o.primary);
    v("code", o.code);
}

template<class V>
void visit(V &v, LinkItemVO &o)
{
    v("url", o.url);
    v("rel", o.rel);
    v("title", o.title);
    v("expansionTitle", o.expansionTitle);
    v("expansion", o.expansion);
}

template<class V>
void visit(V &v, PersonVO &o)
{
    v("id", o.id);
    v("name", o.name);
    v("bio", o.bio);
    v("filmography", o.filmography);
    v("webPage", o.webPage);
    v("links", o.links);
}

template<class V>
void visit(V &v, TitleStateItemVO &o)
{
    visit(v, static_cast<LinkItemVO &>(o));
    v("preferredFormat", o.preferredFormat);
    v("formats", o.formats);
    v("watchedDate", o.watchedDate);
    v("isDisc", o.isDisc);
    v("isInstant", o.isInstant);
    v("isInQueue", o.isInQueue);
    v("queueId", o.queueId);
}

template<class V>
void visit(V &v, TitleStateVO &o)
{
    visit(v, static_cast<LinkItemVO &>(o));
    v("titleStates", o.titleStates);
    v("addToInstant", o.addToInstant);
    v("addToDisc", o.addToDisc);
    v("isInstant", o.isInstant);
    v("isInstantPlay", o.isInstantPlay);
    v("isInInstantQueue", o.isInInstantQueue);
    v("isDisc", o.isDisc);
    v("isAtHome", o.isAtHome);
    v("isInDiscQueue", o.isInDiscQueue);
}

template<class V>
void visit(V &v, LangaugeFormatVO &o)
{
    v("language", o.language);
    v("audioFormats", o.audioFormats);
    v("isLangaugeNative", o.isLangaugeNative);
}

template<class V>
void visit(V &v, FormatAvailabilityVO &o)
{
    visit(v, static_cast<CategoryItemVO &>(o));
    v("availableFrom", o.availableFrom);
    v("availableUntil", o.availableUntil);
    v("runtime", o.runtime);
    v("rating", o.rating);
    v("quality", o.quality);
    v("languagesAndAudio", o.languagesAndAudio);
    v("languagesAndAudioList", o.languagesAndAudioList);
    v("subtitlesAndLanguages", o.subtitlesAndLanguages);
    v("subtitlesAndLanguagesList", o.subtitlesAndLanguagesList);
}

template<class V>
void visit(V &v, ScreenFormatVO &o)
{
    v("categories", o.categories);
    v("titleFormat", o.titleFormat);
    v("screenFormat", o.screenFormat);
}

template<class V>
void visit(V &v, AwardVO &o)
{
    v("year", o.year);
    v("category", o.category);
}

// The accessors must return non-const references to the fields themselves, because a Reader
// assigns through them.
template<class V>
void visit(V &v, CatalogItemVO &o)
{
    v("id", o.id());
    v("netflixId", o.netflixId());
    v("groupId", o.groupId());
    v("titleShort", o.titleShort());
    v("titleRegular", o.titleRegular());
    v("boxArtTiny", o.boxArtTiny());
    v("boxArtSmall", o.boxArtSmall());
    v("boxArtLarge", o.boxArtLarge());
    v("boxArt88", o.boxArt88());
    v("boxArt124", o.boxArt124());
    v("boxArt150", o.boxArt150());
    v("boxArtHiDef", o.boxArtHiDef());
    v("maturityLevel", o.maturityLevel());
    v("rating", o.rating());
    v("releaseYear", o.releaseYear());
    v("runtime", o.runtime());
    v("averageRating", o.averageRating());
    v("lastUpdated", o.lastUpdated());
    v("seasonNumber", o.seasonNumber());
    v("sequence", o.sequence());
    v("categories", o.categories());
    v("links", o.links());
    v("titleState", o.titleState());
    v("synopsis", o.synopsis());
    v("shortSynopsis", o.shortSynopsis());
    v("cast", o.cast());
    v("directors", o.directors());
    v("awards", o.awards());
    v("screenFormats", o.screenFormats());
    v("seasons", o.seasons());
    v("episodes", o.episodes());
    v("similars", o.similars());
    v("officialSite", o.officialSite());
    v("webPage", o.webPage());
    v("tinyUrl", o.tinyUrl());
    v("formats", o.formats());
    v("discs", o.discs());
    v("isInstant", o.isInstant());
    v("isDvd", o.isDvd());
    v("isBluray", o.isBluray());
    v("castList", o.castList());
    v("formatsList", o.formatsList());
    v("screenFormatsList", o.screenFormatsList());
    v("similarsList", o.similarsList());
    v("synopsisString", o.synopsisString());
    v("synopsisShortString", o.synopsisShortString());
    v("directorList", o.directorList());
    v("awardsWinnerList", o.awardsWinnerList());
    v("awardsNomineeList", o.awardsNomineeList());
    v("awardsList", o.awardsList());
    v("discsList", o.discsList());
    v("episodesList", o.episodesList());
    v("seasonsList", o.seasonsList());
    v("filmographyList", o.filmographyList());
    v("bonusMaterialsList", o.bonusMaterialsList());
    v("genres", o.genres());
}

template<class V>
void visit(V &v, QueueItemVO &o)
{
    visit(v, static_cast<CatalogItemVO &>(o));
    v("queuePosition", o.queuePosition());
    v("availabilityLabel", o.availabilityLabel());
    v("format", o.format());
}

template<class V>
void visit(V &v, AtHomeItemVO &o)
{
    visit(v, static_cast<CatalogItemVO &>(o));
    v("shippedDate", o.shippedDate());
    v("estimatedArrivalDate", o.estimatedArrivalDate());
}

template<class V>
void visit(V &v, RentalHistoryItemVO &o)
{
    visit(v, static_cast<AtHomeItemVO &>(o));
    v("watchedDate", o.watchedDate());
    v("viewedTime", o.viewedTime());
    v("returnedDate", o.returnedDate());
}

template<class V>
void visit(V &v, RatingsItemVO &o)
{
    visit(v, static_cast<CatalogItemVO &>(o));
    v("predictedRating", o.predictedRating());
    v("userRating", o.userRating());
}

} // namespace

// The held type must match exactly: a row holding std::shared_ptr<QueueItemVO> is refused, while
// the same entry held as std::shared_ptr<CatalogItemVO> is accepted and encode finds its subtype.
QVariant RecordUtil::toRecord(const QVariant &row)
{
    if (row.metaType() == QMetaType::fromType<std::shared_ptr<PersonVO>>()) {
        const auto person = row.value<std::shared_ptr<PersonVO>>();
        if (!person)
            return {};
        QVariantMap record = write(*person);
        // The kind is added here and not in encode, so people nested inside other records carry
        // none.
        record.insert(KindKey, u"person"_s);
        return record;
    }
    if (row.metaType() != QMetaType::fromType<std::shared_ptr<CatalogItemVO>>())
        return {};
    return encode(row.value<std::shared_ptr<CatalogItemVO>>());
}

// People are told apart here because their decode does not look at the kind. Everything else goes
// to the title decode; a value that is not a map has no kind and is refused there.
QVariant RecordUtil::fromRecord(const QVariant &record)
{
    if (record.toMap().value(KindKey) == u"person"_s) {
        std::shared_ptr<PersonVO> person;
        if (!decode(record, person))
            return {};
        return QVariant::fromValue(person);
    }
    std::shared_ptr<CatalogItemVO> item;
    if (!decode(record, item))
        return {};
    return QVariant::fromValue(item);
}
