/*
 * Asks for a page of shipped rentals through listObject, which is given the result event to expect
 * and the response to send.
 */
#include "services/ShippedService.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "webapis/services/RentalHistoryService.h"
#include "webapis/vo/RentalHistoryItemVO.h"

#include <QDateTime>

ShippedService::ShippedService(EventDispatcher &bus, RequestCanceller &canceller) : ListServiceBase(bus, canceller, SystemErrorEvent::SHIPPED_ERROR) { }

// Defaulted here because unique_ptr needs the complete RentalHistoryService, which the header only
// declares.
ShippedService::~ShippedService() = default;

void ShippedService::getShippedItems(int startIndex, int maxResults, const QString &expansions)
{
    listObject<RentalHistoryItemVO>(_service, NetflixResultEvent::SHIPPED_RESULT, ServiceListResponse::SHIPPED_RESPONSE)
            .getShippedItems(QDateTime(), startIndex, maxResults, expansions);
}
