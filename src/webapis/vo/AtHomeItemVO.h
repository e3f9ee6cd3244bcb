#pragma once

#include "webapis/vo/CatalogItemVO.h"

// A disc at home.
class AtHomeItemVO : public CatalogItemVO
{
public:
    VANDRY_ENTRY_FIELD(QDateTime, shippedDate)          // invalid: no date
    VANDRY_ENTRY_FIELD(QDateTime, estimatedArrivalDate) // invalid: no date
};
