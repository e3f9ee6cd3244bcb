#pragma once

#include "webapis/vo/CategoryItemVO.h"
#include "webapis/vo/LangaugeFormatVO.h"
#include "webapis/vo/SharedList.h"

// A format with its languages, as version 1 answers group them.
class TitleFormatVO
{
public:
    std::shared_ptr<CategoryItemVO> format;
    SharedList<LangaugeFormatVO> languages;
};
