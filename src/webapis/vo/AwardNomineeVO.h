#pragma once

#include "webapis/vo/AwardVO.h"

// A nomination.
class AwardNomineeVO : public AwardVO
{
};
