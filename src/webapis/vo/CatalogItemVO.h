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

namespace pugi { struct xml_node_struct; }

// A field of a list entry: read through name(), which first reads the entry from its answer when
// that has not happened yet. name() gives a reference, so a field is set as item->name() = value.
#define VANDRY_ENTRY_FIELD(Type, name, ...)                                                          \
public:                                                                                            \
    Type &name()                                                                                   \
    {                                                                                              \
        readEntry();                                                                               \
        return _##name;                                                                            \
    }                                                                                              \
    const Type &name() const                                                                       \
    {                                                                                              \
        readEntry();                                                                               \
        return _##name;                                                                            \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    Type _##name __VA_OPT__(= __VA_ARGS__);                                                        \
                                                                                                   \
public:

// The title's fields, held in a body of their own that is made when the entry is read (or a field
// first set): an entry not read yet is a small record. Each is read as name(), like the above.
#define VANDRY_CATALOG_FIELDS(X)                                                                          \
    X(QString, groupId) /* the series' URL, else netflixId */                                             \
    X(QString, titleShort)                                                                                \
    X(QString, titleRegular)                                                                              \
    X(QString, boxArtTiny) /* 38 px wide */                                                               \
    X(QString, boxArtSmall) /* 64 px */                                                                   \
    X(QString, boxArtLarge) /* 110 px */                                                                  \
    X(QString, boxArt88)                                                                                  \
    X(QString, boxArt124)                                                                                 \
    X(QString, boxArt150)                                                                                 \
    X(QString, boxArtHiDef)                                                                               \
    X(QString, maturityLevel)                                                                             \
    X(QString, rating, QStringLiteral("NR"))                                                              \
    X(double, releaseYear, std::numeric_limits<double>::quiet_NaN())                                      \
    X(double, runtime, std::numeric_limits<double>::quiet_NaN()) /* seconds */                            \
    X(double, averageRating, std::numeric_limits<double>::quiet_NaN())                                    \
    X(QDateTime, lastUpdated)                                                                             \
    X(int, seasonNumber, 0)                                                                               \
    X(int, sequence, 0)                                                                                   \
    X(SharedList<CategoryItemVO>, categories)                                                             \
    X(SharedList<LinkItemVO>, links)                                                                      \
    X(std::shared_ptr<TitleStateVO>, titleState) /* set by the title-state requests, never by a reader */ \
    X(std::shared_ptr<LinkItemVO>, synopsis)                                                              \
    X(std::shared_ptr<LinkItemVO>, shortSynopsis)                                                         \
    X(std::shared_ptr<LinkItemVO>, cast)                                                                  \
    X(std::shared_ptr<LinkItemVO>, directors)                                                             \
    X(std::shared_ptr<LinkItemVO>, awards)                                                                \
    X(std::shared_ptr<LinkItemVO>, screenFormats)                                                         \
    X(std::shared_ptr<LinkItemVO>, seasons)                                                               \
    X(std::shared_ptr<LinkItemVO>, episodes)                                                              \
    X(std::shared_ptr<LinkItemVO>, similars)                                                              \
    X(std::shared_ptr<LinkItemVO>, officialSite)                                                          \
    X(std::shared_ptr<LinkItemVO>, webPage)                                                               \
    X(std::shared_ptr<LinkItemVO>, tinyUrl)                                                               \
    X(std::shared_ptr<LinkItemVO>, formats)                                                               \
    X(std::shared_ptr<LinkItemVO>, discs)                                                                 \
    X(bool, isInstant, false)                                                                             \
    X(bool, isDvd, false)                                                                                 \
    X(bool, isBluray, false)                                                                              \
    X(SharedList<LinkItemVO>, castList)                                                                   \
    X(SharedList<FormatAvailabilityVO>, formatsList)                                                      \
    X(SharedList<ScreenFormatVO>, screenFormatsList)                                                      \
    X(SharedList<LinkItemVO>, similarsList)                                                               \
    X(QString, synopsisString)                                                                            \
    X(QString, synopsisShortString)                                                                       \
    X(SharedList<LinkItemVO>, directorList)                                                               \
    X(SharedList<AwardWinnerVO>, awardsWinnerList)                                                        \
    X(SharedList<AwardNomineeVO>, awardsNomineeList)                                                      \
    X(SharedList<AwardVO>, awardsList) /* wins, then nominations */                                       \
    X(SharedList<LinkItemVO>, discsList)                                                                  \
    X(SharedList<LinkItemVO>, episodesList)                                                               \
    X(SharedList<LinkItemVO>, seasonsList)                                                                \
    X(SharedList<CatalogItemVO>, filmographyList) /* filled by no reader; the queue copy carries it */    \
    X(SharedList<CatalogItemVO>, bonusMaterialsList) /* likewise */
#define VANDRY_CATALOG_MEMBER(Type, name, ...) Type name __VA_OPT__(= __VA_ARGS__);
#define VANDRY_CATALOG_ACCESSOR(Type, name, ...)                                                     \
    Type &name() { return fields().name; }                                                         \
    const Type &name() const { return fields().name; }

// A catalog title as the service returns it, alone or as a list entry. Records are shared, never
// copied: the same record may sit in a page, a whole queue, the selected title and an event.
// Text fields are null until set; a missing attribute reads as the empty text, and code treats both
// as absent. Numbers are NaN until set, dates invalid until set, lists and links null until read.
//
// The entries of a long answer are read when first used: such an entry holds its answer's element
// (and, through its source, the parsed answer) until one of its fields is read or set, and is then
// read whole, exactly as an entry read at once. A queue of 500 costs its parse and 500 small
// records; a page of 25 rows reads 25 entries.
class CatalogItemVO
{
public:
    // The ids of an entry as a walk over a long answer takes them: the title's id as text, and
    // the entry's own id as its element, made a text only when it is asked for.
    struct TakenIds
    {
        QString netflixId;                  // as netflixId() gives it
        pugi::xml_node_struct *id = nullptr; // the element whose text id() gives; none: no id
    };

    // Reads an entry from its element on first use; shared by every entry of one answer, and
    // keeps that answer alive.
    class Source
    {
    public:
        virtual ~Source() = default;
        // With titleIdTaken, the record already holds the netflixId that take() gives, and it
        // is not read again.
        virtual void read(CatalogItemVO &record, pugi::xml_node_struct *element, bool titleIdTaken) = 0;
        // The ids alone, from the element without reading the entry.
        virtual TakenIds take(pugi::xml_node_struct *element) = 0;
        // Whether the whole text of an element of the answer is text.
        virtual bool textIs(pugi::xml_node_struct *element, const QString &text) = 0;
    };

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

    VANDRY_ENTRY_FIELD(QString, id)        // the record's own URL (queue, rating, rental entry...)
    VANDRY_ENTRY_FIELD(QString, netflixId) // the catalog title's URL, else id
    VANDRY_CATALOG_FIELDS(VANDRY_CATALOG_ACCESSOR)
    // The genre labels, in the order read; one list per record, made when first used.
    std::shared_ptr<QStringList> &genres()
    {
        Fields &read = fields();
        if (!read.genres)
            read.genres = std::make_shared<QStringList>();
        return read.genres;
    }
    const std::shared_ptr<QStringList> &genres() const { return const_cast<CatalogItemVO *>(this)->genres(); }

    // The entry is read from element by source the first time a field is used.
    void readLater(std::shared_ptr<Source> source, pugi::xml_node_struct *element)
    {
        _source = std::move(source);
        _element = element;
    }
    // Likewise, with the ids already taken from the element (as source->take() gives them).
    void readLater(std::shared_ptr<Source> source, pugi::xml_node_struct *element, TakenIds ids)
    {
        readLater(std::move(source), element);
        _netflixId = std::move(ids.netflixId);
        _idElement = ids.id;
        _idsTaken = true;
    }
    bool isRead() const { return !_source; }
    // netflixId(), and whether id() is id, without reading an entry that is not read yet: a long
    // queue is looked up by title and by entry without reading its entries.
    QString netflixIdUnread() const
    {
        return !_source || _idsTaken ? _netflixId : _source->take(_element).netflixId;
    }
    bool hasId(const QString &id) const
    {
        if (!_source)
            return _id == id;
        pugi::xml_node_struct *element = _idsTaken ? _idElement : _source->take(_element).id;
        return element ? _source->textIs(element, id) : id.isEmpty(); // no id child: id() is null
    }

protected:
    // Called once the entry has been read from its answer.
    virtual void entryRead() { }

    // Only the queue copy copies a title, and only into the base part of a queue entry.
    friend class NetflixXMLUtilV2;
    // Every field is copied; the lists and nested records are shared.
    CatalogItemVO(const CatalogItemVO &other);
    CatalogItemVO &operator=(const CatalogItemVO &other);

    void readEntry() const
    {
        if (_source)
            readFromSource();
    }

private:
    struct Fields
    {
        VANDRY_CATALOG_FIELDS(VANDRY_CATALOG_MEMBER)
        std::shared_ptr<QStringList> genres;
    };

    // The entry read, and the body made.
    Fields &fields() const
    {
        readEntry();
        if (!_fields)
            _fields = std::make_unique<Fields>();
        return *_fields;
    }

    void readFromSource() const
    {
        // Taken out first: the reader sets the fields through their accessors.
        const std::shared_ptr<Source> source = std::move(_source);
        _source.reset();
        source->read(const_cast<CatalogItemVO &>(*this), _element, _idsTaken);
        _element = nullptr;
        _idElement = nullptr;
        const_cast<CatalogItemVO &>(*this).entryRead();
    }

    mutable std::unique_ptr<Fields> _fields;
    mutable std::shared_ptr<Source> _source;
    mutable pugi::xml_node_struct *_element = nullptr;
    mutable pugi::xml_node_struct *_idElement = nullptr; // while not read, with the ids taken
    bool _idsTaken = false;
};

inline CatalogItemVO::CatalogItemVO(const CatalogItemVO &other) : CatalogItemVO()
{
    *this = other;
}

inline CatalogItemVO &CatalogItemVO::operator=(const CatalogItemVO &other)
{
    if (this == &other)
        return *this;
    _id = other._id;
    _netflixId = other._netflixId;
    _fields = other._fields ? std::make_unique<Fields>(*other._fields) : nullptr;
    _source = other._source;
    _element = other._element;
    _idElement = other._idElement;
    _idsTaken = other._idsTaken;
    return *this;
}
