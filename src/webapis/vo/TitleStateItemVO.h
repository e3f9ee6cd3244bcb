#pragma once

#include "webapis/vo/CategoryItemVO.h"
#include "webapis/vo/LinkItemVO.h"

#include <QDateTime>

// One format entry of a title state; url, rel and title are those of its queue-entry link.
class TitleStateItemVO : public LinkItemVO
{
public:
    bool preferredFormat = false;
    SharedList<CategoryItemVO> formats;
    QDateTime watchedDate; // invalid: no date
    bool isDisc = false;
    bool isInstant = false;
    bool isInQueue = false;
    QString queueId; // the queue entry's URL, what a remove needs
};
