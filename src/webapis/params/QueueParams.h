#pragma once

#include "webapis/params/ParamsBase.h"
#include "webapis/vo/CatalogItemVO.h"

#include <QDateTime>

#include <limits>
#include <memory>

// The parameters of the queue calls: which entries a listing asks for, the title to add or move
// and where, or the entry to remove.
class QueueParams : public ParamsBase
{
public:
    static inline const QString SORT_QUEUE_SEQUENCE = QStringLiteral("queue_sequence");
    static inline const QString SORT_DATE_ADDED = QStringLiteral("date_added");
    static inline const QString SORT_ALPHABETICAL = QStringLiteral("alphabetical");
    static inline const QString FORMAT_DVD = QStringLiteral("DVD");
    static inline const QString FORMAT_BLURAY = QStringLiteral("Blu-ray");
    static inline const QString STATUS_AVAILABLE = QStringLiteral("available");
    static inline const QString STATUS_SAVED = QStringLiteral("saved");

    QString status; // "available", "saved", or empty for the whole queue
    QString sort = SORT_QUEUE_SEQUENCE;
    QDateTime updatedMin; // invalid: none
    QString queueId;      // the URL of the entry to remove
    std::shared_ptr<CatalogItemVO> titleRef;
    QString formatType;
    double position = std::numeric_limits<double>::quiet_NaN(); // 1 at the top; NaN for none

    QVariantMap toObject() const override;
    // Carries the stored ETag of the queue that the record's type names.
    QVariantMap toPostObject() const override;
};
