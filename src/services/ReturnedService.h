#pragma once

#include "services/ListServiceBase.h"

class RentalHistoryService;

// The discs returned, a page at a time, over the whole rental history.
class ReturnedService : public ListServiceBase
{
public:
    ReturnedService(EventDispatcher &bus, RequestCanceller &canceller);
    ~ReturnedService() override;

    void getReturnedItems(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());

private:
    std::unique_ptr<RentalHistoryService> _service;
};
