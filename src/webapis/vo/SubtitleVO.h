#pragma once

#include "webapis/vo/CategoryItemVO.h"

// A subtitle language; the inherited fields are those of its language category.
class SubtitleVO : public CategoryItemVO
{
public:
    bool primary = false; // carries a narrative category
    QString code;         // BCP 47
};
