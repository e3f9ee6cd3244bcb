#pragma once

#include "services/ListServiceBase.h"

class RentalHistoryService;

// The titles watched, a page at a time, over the whole rental history.
class WatchedService : public ListServiceBase
{
public:
    WatchedService(EventDispatcher &bus, RequestCanceller &canceller);
    ~WatchedService() override;

    void getWatchedItems(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());

private:
    std::unique_ptr<RentalHistoryService> _service;
};
