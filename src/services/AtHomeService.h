#pragma once

#include "services/ListServiceBase.h"

class RentalHistoryService;

// The discs at home, a page at a time, over the whole rental history.
class AtHomeService : public ListServiceBase
{
public:
    AtHomeService(EventDispatcher &bus, RequestCanceller &canceller);
    ~AtHomeService() override;

    void getAtHomeItems(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());

private:
    std::unique_ptr<RentalHistoryService> _service;
};
