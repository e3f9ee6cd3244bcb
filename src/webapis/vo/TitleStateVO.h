#pragma once

#include "webapis/vo/LinkItemVO.h"
#include "webapis/vo/TitleStateItemVO.h"

// What the user can do with one title; url, rel and title are those of the state's own link.
class TitleStateVO : public LinkItemVO
{
public:
    SharedList<TitleStateItemVO> titleStates;
    bool addToInstant = false;
    bool addToDisc = false;
    bool isInstant = false;
    bool isInstantPlay = false;
    bool isInInstantQueue = false;
    bool isDisc = false;
    bool isAtHome = false;
    bool isInDiscQueue = false;
};
