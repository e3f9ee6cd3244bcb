#include "services/ListServiceBase.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "utils/TrackingLabelUtil.h"
#include "utils/TransformUtil.h"
#include "webapis/params/TitleRef.h"
#include "webapis/services/UserService.h"
#include "webapis/vo/TitleStateVO.h"
#include "webapis/services/ServiceBase.h"

ListServiceBase::ListServiceBase(EventDispatcher &bus, RequestCanceller &canceller, QString errorType)
    : _bus(bus), _errorType(std::move(errorType)), _cancel(canceller.join([this] { cancelRequests(); }))
{
}

ListServiceBase::~ListServiceBase() = default;

void ListServiceBase::cancelRequests()
{
    for (ServiceBase *api : _apiObjects)
        api->cancel();
}

void ListServiceBase::respond(const QString &responseType, const QVariantList &results, int numberOfResults,
                              int currentIndex, int resultsPerPage, const QVariant &term)
{
    _bus.dispatchEvent(ServiceListResponse(responseType, results, numberOfResults, currentIndex, resultsPerPage, term));
}

void ListServiceBase::requestTitleStates(std::unique_ptr<UserService> &object, const QString &responseType,
                                         const QVariantList &titles)
{
    QList<TitleRef> refs;
    refs.reserve(titles.size());
    for (const QVariant &title : titles)
        refs.append(title.value<std::shared_ptr<CatalogItemVO>>());
    apiObject<UserService>(object, NetflixResultEvent::TITLES_STATES_RESULT,
                           [this, responseType](const UserService &, const QVariant &result) {
                               const QVariantList states = toResults<TitleStateVO>(result);
                               respond(responseType, states, int(states.size()), 0, int(states.size()));
                           })
            .getTitlesStates(refs);
}

void ListServiceBase::fail(const NetflixFaultEvent &fault)
{
    _bus.dispatchEvent(
            TrackEvent(TrackEvent::EVENT, TrackingLabelUtil::FAULT, _errorType, fault.fault().faultDetail()));
    failing(fault);
    _bus.dispatchEvent(SystemErrorEvent(_errorType, fault.fault(), TransformUtil::transformErrorDetailToError(fault)));
}
