#pragma once

#include "webapis/vo/CatalogItemVO.h"

#include <optional>

// A title with the user's ratings; id is the rating entry's URL, from which a change is addressed.
class RatingsItemVO : public CatalogItemVO
{
public:
    VANDRY_ENTRY_FIELD(double, predictedRating, std::numeric_limits<double>::quiet_NaN())
    // 1 to 5 stars, -1 for "not_interested"; empty while no answer gave one, which is what makes
    // a first rating a create rather than a change.
    VANDRY_ENTRY_FIELD(std::optional<int>, userRating)
};
