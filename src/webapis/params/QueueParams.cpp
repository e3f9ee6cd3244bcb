/*
 * Builds the queue entries on top of the base forms: a listing gets its sort, lower date bound and
 * entry URL, a change gets title, format, position and ETag. Fields left empty, null, invalid or
 * NaN add nothing.
 */
#include "webapis/params/QueueParams.h"

#include "webapis/params/TitleRef.h"
#include "webapis/services/ServiceStorage.h"

#include <cmath>

using namespace Qt::StringLiterals;

QVariantMap QueueParams::toObject() const
{
    QVariantMap record = ParamsBase::toObject();
    if (!sort.isEmpty())
        record.insert(u"sort"_s, sort);
    if (updatedMin.isValid())
        record.insert(u"updated_min"_s, QString::number(updatedMin.toMSecsSinceEpoch()));
    if (!queueId.isEmpty())
        record.insert(u"queueId"_s, queueId);
    return record;
}

QVariantMap QueueParams::toPostObject() const
{
    QVariantMap record = ParamsBase::toPostObject();
    if (titleRef)
        record.insert(u"title_ref"_s, titleRefUrl(titleRef));
    if (!formatType.isEmpty())
        record.insert(u"format"_s, formatType);
    // NaN marks no position, and it compares unequal even to itself, so the test needs isnan().
    if (!std::isnan(position))
        record.insert(u"position"_s, QString::number(position));
    const ServiceStorage &storage = ServiceStorage::getInstance();
    const QString &kind = type();
    // The ETag follows type(); a record with another type, or none, carries no etag entry.
    if (kind == u"discQueue" || kind == u"updateDiscQueue" || kind == u"deleteDiscQueue")
        record.insert(u"etag"_s, storage.lastDiscQueueETag());
    else if (kind == u"instantQueue" || kind == u"updateInstantQueue" || kind == u"deleteInstantQueue")
        record.insert(u"etag"_s, storage.lastInstantQueueETag());
    return record;
}
