/*
 * Builds the lines of text shown for titles, queue entries, rentals and reviews from a QVariant.
 * Title labels first unwrap the item with titleOf and give an empty string when it holds no title.
 * Most then start from firstLine and add formats, dates or availability. The multi-line and
 * single-line variants of a label share one helper and differ in the separators they pass, so a
 * change to a helper shows in both.
 */
#include "utils/LabelUtil.h"

#include "platform/Clock.h"
#include "reviewsapi/vos/ReviewVO.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/vo/AtHomeItemVO.h"
#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RentalHistoryItemVO.h"

#include <QLocale>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Rows travel as their catalog title; a few callers hand in the derived pointer itself.
std::shared_ptr<CatalogItemVO> titleOf(const QVariant &item)
{
    // The stored type is compared exactly, so a pointer to any other class derived from
    // CatalogItemVO gives null until a branch is added for it.
    if (item.metaType() == QMetaType::fromType<std::shared_ptr<CatalogItemVO>>())
        return item.value<std::shared_ptr<CatalogItemVO>>();
    if (item.metaType() == QMetaType::fromType<std::shared_ptr<QueueItemVO>>())
        return item.value<std::shared_ptr<QueueItemVO>>();
    if (item.metaType() == QMetaType::fromType<std::shared_ptr<AtHomeItemVO>>())
        return item.value<std::shared_ptr<AtHomeItemVO>>();
    if (item.metaType() == QMetaType::fromType<std::shared_ptr<RentalHistoryItemVO>>())
        return item.value<std::shared_ptr<RentalHistoryItemVO>>();
    return {};
}

// A missing number writes nothing rather than "nan".
QString number(double value)
{
    // Infinite values are dropped as well as nan. The shortest form that reads back the same is
    // written: 3.0 gives "3" and 3.6 gives "3.6".
    if (!std::isfinite(value))
        return {};
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The first format's rating; the catalog's formats carry none, so then the title's own.
QString rating(const CatalogItemVO &title)
{
    // The list, its first entry and that entry's text may each be missing, and each is tested
    // before the next is used.
    if (title.formatsList() && !title.formatsList()->isEmpty() && title.formatsList()->first()
        && !title.formatsList()->first()->rating.isEmpty())
        return title.formatsList()->first()->rating;
    return title.rating().isEmpty() ? u"NR"_s : title.rating();
}

// Converted to local time first, so the day shown can differ from the UTC day. The C locale keeps
// the text the same under any user locale.
QString shortDate(const QDateTime &date)
{
    return QLocale::c().toString(date.toLocalTime(), u"M/d/yyyy"_s);
}

QString longDate(const QDateTime &date)
{
    return QLocale::c().toString(date.toLocalTime(), u"MMM d, yyyy"_s);
}

// Year, rating and average, with the blanks of the text that asks.
QString firstLine(const CatalogItemVO &title, const QString &afterYear, const QString &beforeAverage)
{
    // Year 2009, rating PG and average 3.6, with one blank after the year and three before the
    // average, give "2009 PG   Avg Rating: 3.6". A missing number leaves its place empty but the
    // blanks and the words stay.
    return number(title.releaseYear()) + afterYear + rating(title) + beforeAverage + u"Avg Rating: "_s
        + number(title.averageRating());
}

// The order is fixed: a title on disc and streaming reads "DVD, Instant".
QString formats(const CatalogItemVO &title)
{
    QStringList names;
    if (title.isBluray())
        names << u"Blu-ray"_s;
    if (title.isDvd())
        names << u"DVD"_s;
    if (title.isInstant())
        names << u"Instant"_s;
    return names.isEmpty() ? u"Currently Unavailable"_s : names.join(u", "_s);
}

// Streaming that starts later, or ends within about nine days (or has ended).
QString availableUntil(const CatalogItemVO &title)
{
    if (!title.formatsList())
        return {};
    // Read once, so that every format is judged against the same moment.
    const qint64 now = ServiceEnvironment::current().clock->nowMs();
    for (const auto &format : *title.formatsList()) {
        if (!format || format->label != u"instant"_s)
            continue;
        // Tested before the end date: a title that has not started shows its start even when its
        // end is near too.
        if (format->availableFrom.isValid() && now < format->availableFrom.toMSecsSinceEpoch())
            return u"Availabile: "_s + longDate(format->availableFrom);
        // 776000000 ms is 8 days, 23 hours and 33 minutes. An end 5 days away is shown; one 12
        // days away is not, and the loop goes on to the next format.
        if (format->availableUntil.isValid() && now + 776000000 > format->availableUntil.toMSecsSinceEpoch())
            return u"Availabile Until: "_s + longDate(format->availableUntil);
    }
    return {};
}

// Any title gives its first line; a queue entry adds its format and availability.
QString discQueue(const QVariant &item, const QString &beforeAverage, const QString &beforeFormat)
{
    const auto title = titleOf(item);
    if (!title)
        return {};
    QString text = firstLine(*title, u" "_s, beforeAverage);
    // The cast looks at the object itself, so a queue entry that travels as a plain CatalogItemVO
    // pointer still gets its format and availability.
    if (const auto entry = std::dynamic_pointer_cast<QueueItemVO>(title)) {
        if (!entry->format().isEmpty())
            text += beforeFormat + entry->format();
        if (!entry->availabilityLabel().isEmpty())
            text += u" | "_s + entry->availabilityLabel();
    }
    return text;
}

// Unlike discQueue, gives nothing for a title that is not a rental. One date is shown at most:
// returned, else watched, else shipped.
QString rentalHistory(const QVariant &item, const QString &lineBreak)
{
    const auto title = std::dynamic_pointer_cast<RentalHistoryItemVO>(titleOf(item));
    if (!title)
        return {};
    QString text = firstLine(*title, u" "_s, u"   "_s) + lineBreak;
    // Tells whether a date was written, so that the viewed time gets a separator of its own only
    // when it follows one. Without a date it comes straight after the first line's break.
    bool dated = true;
    if (title->returnedDate().isValid())
        text += u"Returned Date: "_s + shortDate(title->returnedDate());
    else if (title->watchedDate().isValid())
        text += u"Watched Date: "_s + shortDate(title->watchedDate());
    else if (title->shippedDate().isValid())
        text += u"Shipped: "_s + shortDate(title->shippedDate());
    else
        dated = false;
    if (!title->viewedTime().isEmpty()) {
        if (dated)
            text += lineBreak;
        text += u"Viewed Time: "_s + title->viewedTime();
    }
    return text;
}

// Only for at-home items. The estimated arrival wins over the shipping date; with neither, the
// text ends in lineBreak.
QString atHome(const QVariant &item, const QString &lineBreak)
{
    const auto title = std::dynamic_pointer_cast<AtHomeItemVO>(titleOf(item));
    if (!title)
        return {};
    QString text = firstLine(*title, u" "_s, u"   "_s) + lineBreak;
    if (title->estimatedArrivalDate().isValid())
        text += u"Estimated Arrival Date: "_s + shortDate(title->estimatedArrivalDate());
    else if (title->shippedDate().isValid())
        text += u"Shipped Date: "_s + shortDate(title->shippedDate());
    return text;
}

} // namespace

// Lists the formats even for a streaming title about to end; the instant labels are the ones that
// put availability in their place.
QString LabelUtil::subHeadlineLabelFunction(const QVariant &item)
{
    const auto title = titleOf(item);
    if (!title)
        return {};
    return firstLine(*title, u"  "_s, u"  "_s) + u"\nFormats: "_s + formats(*title);
}

QString LabelUtil::subDiscHeadlineMultilineLabelFunction(const QVariant &item)
{
    return discQueue(item, u"  "_s, u"\nFormat: "_s);
}

// The availability text replaces the format list when there is one, so the second line holds one
// or the other.
QString LabelUtil::subInstantHeadlineMultilineLabelFunction(const QVariant &item)
{
    const auto title = titleOf(item);
    if (!title)
        return {};
    const QString availability = availableUntil(*title);
    return firstLine(*title, u" "_s, u"   "_s) + u'\n'
        + (availability.isEmpty() ? u"Formats: "_s + formats(*title) : availability);
}

QString LabelUtil::subRentalHistoryHeadlineMultilineLabelFunction(const QVariant &item)
{
    return rentalHistory(item, u"\n"_s);
}

QString LabelUtil::subAtHomeHeadlineMultilineLabelFunction(const QVariant &item)
{
    return atHome(item, u"\n"_s);
}

QString LabelUtil::subDiscHeadlineSingleLabelFunction(const QVariant &item)
{
    return discQueue(item, u"   "_s, u" | Format: "_s);
}

// Falls back to the year alone when the first format is missing or its runtime is not a finite
// number of at least 0.
QString LabelUtil::subInstantHeadlineSinglelineLabelFunction(const QVariant &item)
{
    const auto title = titleOf(item);
    if (!title)
        return {};
    const bool hasFormat = title->formatsList() && !title->formatsList()->isEmpty() && title->formatsList()->first();
    // nan stands for a missing runtime, so the one test below covers both a missing format and a
    // missing value.
    const double runtime = hasFormat ? title->formatsList()->first()->runtime : std::nan("");
    if (!std::isfinite(runtime) || runtime < 0)
        return number(title->releaseYear());
    // The runtime is in seconds, and what is left below a minute is dropped: 6950 gives "1hr 55m",
    // from 6950 / 3600 = 1 and 3350 / 60 = 55. The checks above keep nan and negative values out
    // of this cast.
    const auto seconds = static_cast<qint64>(runtime);
    const QString availability = availableUntil(*title);
    return number(title->releaseYear()) + u' ' + rating(*title) + u' ' + QString::number(seconds / 3600) + u"hr "_s
        + QString::number(seconds % 3600 / 60) + u"m Avg Rating: "_s + number(title->averageRating()) + u" | "_s
        + (availability.isEmpty() ? u"Formats: "_s + formats(*title) : availability);
}

QString LabelUtil::subRentalHistoryHeadlineSinglelineLabelFunction(const QVariant &item)
{
    return rentalHistory(item, u"  "_s);
}

QString LabelUtil::subAtHomeHeadlineSinglelineLabelFunction(const QVariant &item)
{
    return atHome(item, u"  "_s);
}

QString LabelUtil::formatReviewToLabel(const QVariant &item)
{
    // A variant of any other type gives an empty label, and so does a null review pointer.
    if (item.metaType() != QMetaType::fromType<std::shared_ptr<ReviewVO>>())
        return {};
    const auto review = item.value<std::shared_ptr<ReviewVO>>();
    if (!review)
        return {};
    return review->critic + u" - "_s + review->originalScore();
}

QString LabelUtil::formatReviewToIcon(const QVariant &item)
{
    if (item.metaType() != QMetaType::fromType<std::shared_ptr<ReviewVO>>() || !item.value<std::shared_ptr<ReviewVO>>())
        return {};
    return u""_s;
}

// No title gives an empty string, while a title without formats gives "Currently Unavailable".
QString LabelUtil::formatsTextFormatter(const QVariant &item)
{
    const auto title = titleOf(item);
    return title ? formats(*title) : QString();
}
