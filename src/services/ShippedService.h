#pragma once

#include "services/ListServiceBase.h"

class RentalHistoryService;

// The discs shipped, a page at a time, over the whole rental history.
class ShippedService : public ListServiceBase
{
public:
    ShippedService(EventDispatcher &bus, RequestCanceller &canceller);
    ~ShippedService() override;

    void getShippedItems(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());

private:
    std::unique_ptr<RentalHistoryService> _service;
};
