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
    // Reads an entry from its element on first use; shared by every entry of one answer, and
    // keeps that answer alive.
    // The record's own id and its title's, as id() and netflixId() give them.
    struct Ids
    {
        QString id;
        QString netflixId;
    };

    class Source
    {
    public:
        virtual ~Source() = default;
        virtual void read(CatalogItemVO &record, pugi::xml_node_struct *element) = 0;
        // The two ids alone, read from the element without reading the entry.
        virtual Ids ids(pugi::xml_node_struct *element) = 0;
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
    VANDRY_ENTRY_FIELD(QString, groupId)   // the series' URL, else netflixId
    VANDRY_ENTRY_FIELD(QString, titleShort)
    VANDRY_ENTRY_FIELD(QString, titleRegular)
    VANDRY_ENTRY_FIELD(QString, boxArtTiny)  // 38 px wide
    VANDRY_ENTRY_FIELD(QString, boxArtSmall) // 64 px
    VANDRY_ENTRY_FIELD(QString, boxArtLarge) // 110 px
    VANDRY_ENTRY_FIELD(QString, boxArt88)
    VANDRY_ENTRY_FIELD(QString, boxArt124)
    VANDRY_ENTRY_FIELD(QString, boxArt150)
    VANDRY_ENTRY_FIELD(QString, boxArtHiDef)
    VANDRY_ENTRY_FIELD(QString, maturityLevel)
    VANDRY_ENTRY_FIELD(QString, rating, QStringLiteral("NR"))
    VANDRY_ENTRY_FIELD(double, releaseYear, std::numeric_limits<double>::quiet_NaN())
    VANDRY_ENTRY_FIELD(double, runtime, std::numeric_limits<double>::quiet_NaN()) // seconds
    VANDRY_ENTRY_FIELD(double, averageRating, std::numeric_limits<double>::quiet_NaN())
    VANDRY_ENTRY_FIELD(QDateTime, lastUpdated)
    VANDRY_ENTRY_FIELD(int, seasonNumber, 0)
    VANDRY_ENTRY_FIELD(int, sequence, 0)
    VANDRY_ENTRY_FIELD(SharedList<CategoryItemVO>, categories)
    VANDRY_ENTRY_FIELD(SharedList<LinkItemVO>, links)
    VANDRY_ENTRY_FIELD(std::shared_ptr<TitleStateVO>, titleState) // set by the title-state requests, never by a reader
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, synopsis)
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, shortSynopsis)
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, cast)
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, directors)
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, awards)
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, screenFormats)
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, seasons)
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, episodes)
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, similars)
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, officialSite)
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, webPage)
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, tinyUrl)
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, formats)
    VANDRY_ENTRY_FIELD(std::shared_ptr<LinkItemVO>, discs)
    VANDRY_ENTRY_FIELD(bool, isInstant, false)
    VANDRY_ENTRY_FIELD(bool, isDvd, false)
    VANDRY_ENTRY_FIELD(bool, isBluray, false)
    VANDRY_ENTRY_FIELD(SharedList<LinkItemVO>, castList)
    VANDRY_ENTRY_FIELD(SharedList<FormatAvailabilityVO>, formatsList)
    VANDRY_ENTRY_FIELD(SharedList<ScreenFormatVO>, screenFormatsList)
    VANDRY_ENTRY_FIELD(SharedList<LinkItemVO>, similarsList)
    VANDRY_ENTRY_FIELD(QString, synopsisString)
    VANDRY_ENTRY_FIELD(QString, synopsisShortString)
    VANDRY_ENTRY_FIELD(SharedList<LinkItemVO>, directorList)
    VANDRY_ENTRY_FIELD(SharedList<AwardWinnerVO>, awardsWinnerList)
    VANDRY_ENTRY_FIELD(SharedList<AwardNomineeVO>, awardsNomineeList)
    VANDRY_ENTRY_FIELD(SharedList<AwardVO>, awardsList) // wins, then nominations
    VANDRY_ENTRY_FIELD(SharedList<LinkItemVO>, discsList)
    VANDRY_ENTRY_FIELD(SharedList<LinkItemVO>, episodesList)
    VANDRY_ENTRY_FIELD(SharedList<LinkItemVO>, seasonsList)
    VANDRY_ENTRY_FIELD(SharedList<CatalogItemVO>, filmographyList)    // filled by no reader; the queue copy carries it
    VANDRY_ENTRY_FIELD(SharedList<CatalogItemVO>, bonusMaterialsList) // likewise
    // The genre labels, in the order read; one list per record, made when first used.
    std::shared_ptr<QStringList> &genres()
    {
        readEntry();
        if (!_genres)
            _genres = std::make_shared<QStringList>();
        return _genres;
    }
    const std::shared_ptr<QStringList> &genres() const { return const_cast<CatalogItemVO *>(this)->genres(); }

    // The entry is read from element by source the first time a field is used.
    void readLater(std::shared_ptr<Source> source, pugi::xml_node_struct *element)
    {
        _source = std::move(source);
        _element = element;
    }
    // Likewise, with the two ids already taken from the element (as source->ids() gives them):
    // the read sets them to the same values.
    void readLater(std::shared_ptr<Source> source, pugi::xml_node_struct *element, Ids ids)
    {
        readLater(std::move(source), element);
        _id = std::move(ids.id);
        _netflixId = std::move(ids.netflixId);
        _idsTaken = true;
    }
    bool isRead() const { return !_source; }
    // id() and netflixId() without reading an entry that is not read yet: a long queue is looked
    // up by title without reading its entries.
    Ids ids() const { return _source && !_idsTaken ? _source->ids(_element) : Ids{_id, _netflixId}; }

protected:
    // Called once the entry has been read from its answer.
    virtual void entryRead() { }

    // Only the queue copy copies a title, and only into the base part of a queue entry.
    friend class NetflixXMLUtilV2;
    CatalogItemVO(const CatalogItemVO &) = default;
    CatalogItemVO &operator=(const CatalogItemVO &) = default;

    void readEntry() const
    {
        if (_source)
            readFromSource();
    }

private:
    void readFromSource() const
    {
        // Taken out first: the reader sets the fields through their accessors.
        const std::shared_ptr<Source> source = std::move(_source);
        _source.reset();
        source->read(const_cast<CatalogItemVO &>(*this), _element);
        _element = nullptr;
        const_cast<CatalogItemVO &>(*this).entryRead();
    }

    std::shared_ptr<QStringList> _genres;
    mutable std::shared_ptr<Source> _source;
    mutable pugi::xml_node_struct *_element = nullptr;
    bool _idsTaken = false;
};
