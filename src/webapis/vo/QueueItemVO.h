#pragma once

#include "webapis/vo/CatalogItemVO.h"

// A title in a queue: id is the queue entry's URL, lastUpdated the entry's updated time.
class QueueItemVO : public CatalogItemVO
{
public:
    VANDRY_ENTRY_FIELD(double, queuePosition, std::numeric_limits<double>::quiet_NaN()) // 1 at the top
    VANDRY_ENTRY_FIELD(QString, availabilityLabel)
    VANDRY_ENTRY_FIELD(QString, format) // the queued format's label
};
