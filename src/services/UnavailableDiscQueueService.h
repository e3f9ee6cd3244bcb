#pragma once

#include "services/ListServiceBase.h"

class QueueService;

// The saved disc titles, a page at a time, on an API object apart from the disc queue's.
class UnavailableDiscQueueService : public ListServiceBase
{
public:
    UnavailableDiscQueueService(EventDispatcher &bus, RequestCanceller &canceller);
    ~UnavailableDiscQueueService() override;

    void getDiscQueueItems(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());

private:
    std::unique_ptr<QueueService> _service;
};
