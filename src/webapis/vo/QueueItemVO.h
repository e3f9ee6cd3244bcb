#pragma once

#include "webapis/vo/CatalogItemVO.h"

#include <cmath>

// A title in a queue: id is the queue entry's URL, lastUpdated the entry's updated time.
class QueueItemVO : public CatalogItemVO
{
public:
    VANDRY_ENTRY_FIELD(double, queuePosition, std::numeric_limits<double>::quiet_NaN()) // 1 at the top
    VANDRY_ENTRY_FIELD(QString, availabilityLabel)
    VANDRY_ENTRY_FIELD(QString, format) // the queued format's label

    // Sets queuePosition() without reading an entry that is not read yet; its read keeps it.
    void place(double position)
    {
        if (isRead())
            _queuePosition = position;
        else
            _place = position;
    }

protected:
    void entryRead() override
    {
        if (!std::isnan(_place))
            _queuePosition = _place;
    }

private:
    double _place = std::numeric_limits<double>::quiet_NaN();
};
