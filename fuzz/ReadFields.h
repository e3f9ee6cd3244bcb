/*
 * Boils a parsed record down to one number, so that its fields have to be fetched and looked into.
 * The overloads of read() split the work by type: text, numbers and dates are the leaves, records
 * add up their fields, and two templates step through pointers and lists back into those
 * overloads. The total means nothing in itself and may wrap, which is defined for size_t; the
 * fuzzers store it in a volatile variable so the work counts as used. Nothing marks a record as
 * visited, so records must not lead back to themselves.
 */
#pragma once

// Reads every field of what a reader made, all the way down, the way a screen or a model would
// read it: so an entry that is read from its answer only when first used is fuzzed like the rest.

#include "webapis/vo/AtHomeItemVO.h"
#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/PersonVO.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/RentalHistoryItemVO.h"
#include "webapis/vo/TitleStateVO.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstddef>
#include <memory>
#include <utility>

namespace ReadFields {

inline size_t read(const QString &text)
{
    // front() needs a non-empty string, hence the test. "ab" gives 2 + (97 & 1) = 3, and an empty
    // string gives 0.
    return size_t(text.size()) + (text.isEmpty() ? 0 : size_t(text.front().unicode() & 1));
}
inline size_t read(const QStringList &list)
{
    // Starting from the length lets empty strings count too: {"ab", ""} gives 2 + 3 + 0 = 5.
    size_t sum = size_t(list.size());
    for (const QString &text : list)
        sum += read(text);
    return sum;
}
// The number itself is never cast to size_t, which is undefined for NaN and for values out of
// range. NaN and finite numbers add 1, an infinity adds 0.
inline size_t read(double number) { return std::isnan(number) ? 1 : size_t(std::isfinite(number)); }
inline size_t read(const QDateTime &date)
{
    // toUTC() makes the time zone conversion run as well: 23:30 on the 17th at five hours behind
    // UTC adds 18, plus 0 for its even milliseconds. An invalid date adds 0.
    return date.isValid() ? size_t(date.toMSecsSinceEpoch() & 1) + size_t(date.toUTC().date().day()) : 0;
}

// Declared ahead of the templates, because a call inside a template finds only overloads declared
// before it, or in the namespaces of its argument's type, and these record types are not part of
// ReadFields.
inline size_t read(const CategoryItemVO &category);
inline size_t read(const LinkItemVO &link);
inline size_t read(const LangaugeFormatVO &format);
inline size_t read(const SubtitleVO &subtitle);
inline size_t read(const FormatAvailabilityVO &format);
inline size_t read(const ScreenFormatVO &format);
inline size_t read(const AwardVO &award);
inline size_t read(const TitleStateItemVO &item);
inline size_t read(const TitleStateVO &state);
inline size_t read(const PersonVO &person);
inline size_t read(const CatalogItemVO &item);

template<class T>
size_t read(const std::shared_ptr<T> &pointer)
{
    // A null pointer is a normal result for a missing element and adds 0.
    return pointer ? read(*pointer) : 0;
}
template<class T>
size_t read(const SharedList<T> &list)
{
    size_t sum = 0;
    if (list) {
        // as_const keeps the loop on const iterators; a Qt list that shares its data would
        // otherwise detach and copy itself here.
        for (const auto &item : std::as_const(*list))
            sum += read(item);
    }
    return sum;
}

inline size_t read(const CategoryItemVO &category)
{
    return read(category.scheme) + read(category.label) + read(category.term);
}

inline size_t read(const LinkItemVO &link)
{
    return read(link.url) + read(link.rel) + read(link.title) + read(link.expansionTitle) + read(link.expansion);
}

inline size_t read(const LangaugeFormatVO &format)
{
    return read(format.language) + read(format.audioFormats) + format.isLangaugeNative;
}

inline size_t read(const SubtitleVO &subtitle) { return read(subtitle.code) + subtitle.primary; }

inline size_t read(const FormatAvailabilityVO &format)
{
    return read(format.availableFrom) + read(format.availableUntil) + read(format.runtime) + read(format.rating)
        + read(format.quality) + read(format.languagesAndAudio) + read(format.languagesAndAudioList)
        + read(format.subtitlesAndLanguages) + read(format.subtitlesAndLanguagesList);
}

inline size_t read(const ScreenFormatVO &format)
{
    return read(format.categories) + read(format.titleFormat) + read(format.screenFormat);
}

// Masking with 1 leaves 0 or 1 whatever the sign, so a negative year cannot become a huge size_t.
inline size_t read(const AwardVO &award) { return size_t(award.year & 1) + read(award.category); }

inline size_t read(const TitleStateItemVO &item)
{
    return item.preferredFormat + read(item.formats) + read(item.watchedDate) + item.isDisc + item.isInstant
        + item.isInQueue + read(item.queueId);
}

inline size_t read(const TitleStateVO &state)
{
    return read(state.titleStates) + state.addToInstant + state.addToDisc + state.isInstant + state.isInstantPlay
        + state.isInInstantQueue + state.isDisc + state.isAtHome + state.isInDiscQueue;
}

inline size_t read(const PersonVO &person)
{
    return read(person.id) + read(person.name) + read(person.bio) + read(person.filmography) + read(person.webPage)
        + read(person.links);
}

// Takes the base type, so entries of the derived kinds arrive here as well. The operands of + have
// no fixed order of evaluation: getters that read on first use may run in any sequence and must
// not depend on one another.
inline size_t read(const CatalogItemVO &item)
{
    size_t sum = read(item.id()) + read(item.netflixId()) + read(item.groupId()) + read(item.titleShort())
        + read(item.titleRegular()) + read(item.boxArtTiny()) + read(item.boxArtSmall()) + read(item.boxArtLarge())
        + read(item.boxArt88()) + read(item.boxArt124()) + read(item.boxArt150()) + read(item.boxArtHiDef())
        + read(item.maturityLevel()) + read(item.rating()) + read(item.releaseYear()) + read(item.runtime())
        + read(item.averageRating()) + read(item.lastUpdated()) + size_t(item.seasonNumber() & 1)
        + size_t(item.sequence() & 1) + read(item.categories()) + read(item.links()) + read(item.titleState())
        + read(item.synopsis()) + read(item.shortSynopsis()) + read(item.cast()) + read(item.directors())
        + read(item.awards()) + read(item.screenFormats()) + read(item.seasons()) + read(item.episodes())
        + read(item.similars()) + read(item.officialSite()) + read(item.webPage()) + read(item.tinyUrl())
        + read(item.formats()) + read(item.discs()) + item.isInstant() + item.isDvd() + item.isBluray() + read(item.castList())
        + read(item.formatsList()) + read(item.screenFormatsList()) + read(item.similarsList())
        + read(item.synopsisString()) + read(item.synopsisShortString()) + read(item.directorList())
        + read(item.awardsWinnerList()) + read(item.awardsNomineeList()) + read(item.awardsList())
        + read(item.discsList()) + read(item.episodesList()) + read(item.seasonsList()) + read(item.filmographyList())
        + read(item.bonusMaterialsList()) + read(item.genres());
    // The pointer form of dynamic_cast gives null for another kind of entry instead of throwing.
    // The four tests stand apart, without else, so an entry that matches several adds the fields
    // of each.
    if (const auto *queued = dynamic_cast<const QueueItemVO *>(&item))
        sum += read(queued->queuePosition()) + read(queued->availabilityLabel()) + read(queued->format());
    if (const auto *rated = dynamic_cast<const RatingsItemVO *>(&item))
        sum += read(rated->predictedRating()) + size_t(rated->userRating().value_or(0) & 1);
    if (const auto *atHome = dynamic_cast<const AtHomeItemVO *>(&item))
        sum += read(atHome->shippedDate()) + read(atHome->estimatedArrivalDate());
    if (const auto *rental = dynamic_cast<const RentalHistoryItemVO *>(&item))
        sum += read(rental->watchedDate()) + read(rental->viewedTime()) + read(rental->returnedDate());
    return sum;
}

} // namespace ReadFields
