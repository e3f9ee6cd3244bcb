#pragma once

#include "services/ListServiceBase.h"

class TitlesService;

// The catalog title search: one page of titles for a term, answered as "catalogSearchResponse";
// failures as "searchError". A new search cancels the one still out.
class CatalogSearchService : public ListServiceBase
{
public:
    CatalogSearchService(EventDispatcher &bus, RequestCanceller &canceller);
    ~CatalogSearchService() override;

    // version "1.0" or "2.0" picks the answer's reader; formats: title-format category addresses
    // joined by ",", empty for no filter.
    void getCatalogSearchItems(int startIndex = 0, int count = 25, const QString &expansions = {},
                               const QString &term = {}, const QString &version = {}, const QString &formats = {});

private:
    std::unique_ptr<TitlesService> _service;
};
