/*
 * Passes a title search to the catalog API and leaves the answer, or the search error, to the list
 * base.
 */
#include "services/CatalogSearchService.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "webapis/services/TitlesService.h"

CatalogSearchService::CatalogSearchService(EventDispatcher &bus, RequestCanceller &canceller)
    : ListServiceBase(bus, canceller, SystemErrorEvent::SEARCH_ERROR)
{
}

CatalogSearchService::~CatalogSearchService() = default;

void CatalogSearchService::getCatalogSearchItems(int startIndex, int count, const QString &expansions,
                                                 const QString &term, const QString &version, const QString &formats)
{
    // The API takes the term before the paging, unlike this method, so the arguments change places
    // here.
    listObject<CatalogItemVO>(_service, NetflixResultEvent::CATALOG_RESULT, ServiceListResponse::CATALOG_SEARCH_RESPONSE)
            .getCatalogListByTitle(term, startIndex, count, expansions, version, formats);
}
