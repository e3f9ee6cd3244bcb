#pragma once

#include "webapis/vo/CategoryItemVO.h"
#include "webapis/vo/SharedList.h"

#include <QString>

// One screen format of a title.
class ScreenFormatVO
{
public:
    SharedList<CategoryItemVO> categories; // every category of the entry, in answer order
    QString titleFormat;
    QString screenFormat;
};
