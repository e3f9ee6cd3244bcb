/*
 * Puts the outcome of an API call on the bus: respond() sends rows with their paging numbers,
 * fail() sends a fault, and cancelRequests() stops the API objects that apiObject() has
 * registered.
 */
#include "services/ListServiceBase.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "utils/TrackingLabelUtil.h"
#include "utils/TransformUtil.h"
#include "webapis/services/ServiceBase.h"

// The canceller calls back into this object, through the membership kept in _cancel.
ListServiceBase::ListServiceBase(EventDispatcher &bus, RequestCanceller &canceller, QString errorType)
    : _bus(bus), _errorType(std::move(errorType)), _cancel(canceller.join([this] { cancelRequests(); }))
{
}

ListServiceBase::~ListServiceBase() = default;

void ListServiceBase::cancelRequests()
{
    // The objects are kept after the cancel and serve the next request.
    for (ServiceBase *api : _apiObjects)
        api->cancel();
}

void ListServiceBase::respond(const QString &responseType, const QVariantList &results, int numberOfResults,
                              int currentIndex, int resultsPerPage)
{
    _bus.dispatchEvent(ServiceListResponse(responseType, results, numberOfResults, currentIndex, resultsPerPage));
}

// Tracking gets the raw fault detail, the error event the transformed text.
void ListServiceBase::fail(const NetflixFaultEvent &fault)
{
    _bus.dispatchEvent(
            TrackEvent(TrackEvent::EVENT, TrackingLabelUtil::FAULT, _errorType, fault.fault().faultDetail()));
    _bus.dispatchEvent(SystemErrorEvent(_errorType, fault.fault(), TransformUtil::transformErrorDetailToError(fault)));
}
