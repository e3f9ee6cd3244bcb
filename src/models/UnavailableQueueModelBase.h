#pragma once

#include "models/ListModelBase.h"

#include <memory>

class QueueItemVO;

// A page of the titles saved in a queue because they are not available yet.
class UnavailableQueueModelBase : public ListModelBase
{
public:
    using ListModelBase::ListModelBase;

    // The first queue entry of the page for that title's URL, or none.
    std::shared_ptr<QueueItemVO> findQueueItemByNetflixId(const QString &netflixId) const;
};
