#pragma once

#include "services/ListServiceBase.h"

class QueueService;

// The saved instant titles, a page at a time, on an API object apart from the instant queue's.
class UnavailableInstantQueueService : public ListServiceBase
{
public:
    UnavailableInstantQueueService(EventDispatcher &bus, RequestCanceller &canceller);
    ~UnavailableInstantQueueService() override;

    void getInstantQueueItems(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());

private:
    std::unique_ptr<QueueService> _service;
};
