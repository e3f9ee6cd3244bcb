#pragma once

#include "webapis/vo/AtHomeItemVO.h"

// An entry of the shipped, returned or watched lists.
class RentalHistoryItemVO : public AtHomeItemVO
{
public:
    QDateTime watchedDate;  // invalid: no date
    QString viewedTime;     // shown as the answer gives it
    QDateTime returnedDate; // invalid: no date
};
