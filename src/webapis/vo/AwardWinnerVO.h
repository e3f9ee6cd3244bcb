#pragma once

#include "webapis/vo/AwardVO.h"

// An award won.
class AwardWinnerVO : public AwardVO
{
};
