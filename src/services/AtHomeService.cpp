/*
 * Asks the rental history for one page of discs and leaves the answer, or the at-home error named
 * in the constructor, to the list base.
 */
#include "services/AtHomeService.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "webapis/services/RentalHistoryService.h"
#include "webapis/vo/AtHomeItemVO.h"

#include <QDateTime>

AtHomeService::AtHomeService(EventDispatcher &bus, RequestCanceller &canceller) : ListServiceBase(bus, canceller, SystemErrorEvent::AT_HOME_ERROR) { }

AtHomeService::~AtHomeService() = default;

void AtHomeService::getAtHomeItems(int startIndex, int maxResults, const QString &expansions)
{
    // The null date sets no starting point for the history.
    listObject<AtHomeItemVO>(_service, NetflixResultEvent::AT_HOME_RESULT, ServiceListResponse::AT_HOME_RESPONSE)
            .getAtHomeItems(QDateTime(), startIndex, maxResults, expansions);
}
