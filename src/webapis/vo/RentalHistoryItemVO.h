#pragma once

#include "webapis/vo/AtHomeItemVO.h"

// An entry of the shipped, returned or watched lists.
class RentalHistoryItemVO : public AtHomeItemVO
{
public:
    VANDRY_ENTRY_FIELD(QDateTime, watchedDate)  // invalid: no date
    VANDRY_ENTRY_FIELD(QString, viewedTime)     // shown as the answer gives it
    VANDRY_ENTRY_FIELD(QDateTime, returnedDate) // invalid: no date
};
