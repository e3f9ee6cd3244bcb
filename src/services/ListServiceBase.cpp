#include "services/ListServiceBase.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "utils/TrackingLabelUtil.h"
#include "utils/TransformUtil.h"

ListServiceBase::ListServiceBase(EventDispatcher &bus, QString errorType) : _bus(bus), _errorType(std::move(errorType))
{
}

ListServiceBase::~ListServiceBase() = default;

void ListServiceBase::respond(const QString &responseType, const QVariantList &results, int numberOfResults,
                              int currentIndex, int resultsPerPage, const QVariant &term)
{
    _bus.dispatchEvent(ServiceListResponse(responseType, results, numberOfResults, currentIndex, resultsPerPage, term));
}

void ListServiceBase::fail(const NetflixFaultEvent &fault)
{
    _bus.dispatchEvent(
            TrackEvent(TrackEvent::EVENT, TrackingLabelUtil::FAULT, _errorType, fault.fault().faultDetail()));
    _bus.dispatchEvent(SystemErrorEvent(_errorType, fault.fault(), TransformUtil::transformErrorDetailToError(fault)));
}
