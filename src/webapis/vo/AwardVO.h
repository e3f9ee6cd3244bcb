#pragma once

#include "webapis/vo/CategoryItemVO.h"

#include <memory>

// An award of a title; the category's label names the award.
class AwardVO
{
public:
    virtual ~AwardVO() = default;

    int year = 0;
    std::shared_ptr<CategoryItemVO> category;
};
