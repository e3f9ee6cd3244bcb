/*
 * Asks for a page of watched rentals through listObject, which is given the result event to expect
 * and the response to send.
 */
#include "services/WatchedService.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "webapis/services/RentalHistoryService.h"
#include "webapis/vo/RentalHistoryItemVO.h"

#include <QDateTime>

WatchedService::WatchedService(EventDispatcher &bus, RequestCanceller &canceller) : ListServiceBase(bus, canceller, SystemErrorEvent::WATCHED_ERROR) { }

// Defaulted here because unique_ptr needs the complete RentalHistoryService, which the header only
// declares.
WatchedService::~WatchedService() = default;

void WatchedService::getWatchedItems(int startIndex, int maxResults, const QString &expansions)
{
    listObject<RentalHistoryItemVO>(_service, NetflixResultEvent::WATCHED_RESULT, ServiceListResponse::WATCHED_RESPONSE)
            .getWatchedItems(QDateTime(), startIndex, maxResults, expansions);
}
