#pragma once

#include "webapis/vo/CatalogItemVO.h"

// A disc at home.
class AtHomeItemVO : public CatalogItemVO
{
public:
    QDateTime shippedDate;          // invalid: no date
    QDateTime estimatedArrivalDate; // invalid: no date
};
