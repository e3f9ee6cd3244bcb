#include "services/QueueServiceBase.h"

#include "events/ModelUpdateEvent.h"
#include "events/ServiceListResponse.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "models/QueueModelBase.h"
#include "platform/Redactor.h"
#include "utils/TrackingLabelUtil.h"
#include "utils/TransformUtil.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/services/QueueService.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/ServiceFault.h"

#include <QStringList>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
constexpr int PRECONDITION_FAILED = 412;

QVariant titleValue(const std::shared_ptr<CatalogItemVO> &title)
{
    return QVariant::fromValue(title);
}
} // namespace

QueueServiceBase::QueueServiceBase(Names names, EventDispatcher &bus, QueueModelBase &model,
                                   RequestCanceller &canceller)
    : _names(std::move(names)), _bus(bus), _model(model), _cancel(canceller.join([this] { cancelRequests(); }))
{
}

QueueServiceBase::~QueueServiceBase() = default;

QueueService &QueueServiceBase::queueService()
{
    if (!_queueService) {
        _queueService = std::make_unique<QueueService>();
        _queueService->addEventListener(_names.listResult, this, [this](const Event &e) { onListResult(e); });
        _queueService->addEventListener(_names.updateResult, this, [this](const Event &e) { onUpdateResult(e); });
        _queueService->addEventListener(_names.deleteResult, this, [this](const Event &e) { onDeleteResult(e); });
        _queueService->addEventListener(NetflixFaultEvent::FAULT, this, [this](const Event &e) { onFault(e); });
    }
    return *_queueService;
}

// --- one call at a time -----------------------------------------------------------------------

void QueueServiceBase::enqueue(std::function<void()> call, bool first)
{
    if (first)
        _waiting.push_front(std::move(call));
    else
        _waiting.push_back(std::move(call));
    startNext();
}

void QueueServiceBase::enqueueEdit(std::function<void()> call, bool post)
{
    // The service may have carried out the unanswered edit only after the fetch that followed it.
    if (std::exchange(_unsure, false)) {
        _model.getRefresh();
        // The fetched page ends the loading the post raised; it goes on again as the post starts.
        if (post)
            call = [this, call = std::move(call)] {
                _model.rearrangingQueue();
                call();
            };
    }
    enqueue(std::move(call));
}

void QueueServiceBase::startNext()
{
    // A call that fails at once ends inside its own start; the loop, not a nested one, goes on.
    if (_draining)
        return;
    _draining = true;
    while (!_inFlight && !_waiting.empty()) {
        std::function<void()> call = std::move(_waiting.front());
        _waiting.pop_front();
        _inFlight = true;
        call();
    }
    _draining = false;
}

void QueueServiceBase::finishCall()
{
    _inFlight = false;
}

// --- fetch ------------------------------------------------------------------------------------

void QueueServiceBase::getQueueItems(int startIndex, int maxResults, const QString &expansions)
{
    _startIndex = startIndex;
    _fetchMaxResults = std::clamp(maxResults, 1, MAX_RESULTS);
    _fetchExpansions = expansions;
    if (_fetchPending)
        return; // the fetch waiting or under way answers with this start index
    _fetchPending = true;
    // Before the edits that wait: an edit may wait on the queue and the ETag this fetch renews.
    enqueue([this] { startFetch(); }, true);
}

void QueueServiceBase::startFetch()
{
    _fetchInFlight = true;
    _fetched.clear();
    fetchPage(queueService(), 0, _fetchMaxResults, _fetchExpansions);
}

void QueueServiceBase::onListResult(const Event &event)
{
    const auto &result = static_cast<const NetflixResultEvent &>(event);
    const auto entries = result.result().value<QList<std::shared_ptr<QueueItemVO>>>();
    for (const std::shared_ptr<QueueItemVO> &entry : entries)
        _fetched.append(QVariant::fromValue(std::shared_ptr<CatalogItemVO>(entry)));
    const QueueService &service = *_queueService;
    // A queue longer than one answer is fetched on until held whole; a page that brings nothing
    // means the queue shrank meanwhile, and what came is all there is.
    if (!entries.isEmpty() && _fetched.size() < service.numberOfResults()) {
        fetchPage(*_queueService, int(_fetched.size()), _fetchMaxResults, _fetchExpansions);
        return;
    }
    const int total = entries.isEmpty() ? int(_fetched.size()) : service.numberOfResults();
    const QVariantList fetched = std::exchange(_fetched, {});
    _fetchPending = false;
    _fetchInFlight = false;
    finishCall();
    _bus.dispatchEvent(
            ServiceListResponse(_names.response, fetched, std::max(total, int(fetched.size())), _startIndex,
                                service.resultsPerPage()));
    startNext();
}

void QueueServiceBase::dropFetch()
{
    if (!_fetchInFlight)
        return;
    _queueService->cancel();
    _fetched.clear();
    _fetchPending = false;
    _fetchInFlight = false;
    finishCall();
}

void QueueServiceBase::cancelRequests()
{
    if (_queueService)
        _queueService->cancel();
    _waiting.clear();
    _fetched.clear();
    _fetchPending = false;
    _fetchInFlight = false;
    _unsure = false;
    forgetPost();
    finishCall();
}

// --- add or move ------------------------------------------------------------------------------

void QueueServiceBase::addToQueue(const std::shared_ptr<CatalogItemVO> &title, int position, const QString &expansions)
{
    enqueuePost(title, position, QString(), expansions, true);
}

void QueueServiceBase::enqueuePost(const std::shared_ptr<CatalogItemVO> &title, int position, const QString &format,
                                   const QString &expansions, bool resendable)
{
    const auto send = [this, title, position, format, expansions, resendable] {
        _updateTitle = title;
        // A post that may not be sent twice asks for no position of its own.
        _requestedPosition = resendable ? position : -1;
        const auto entry = std::dynamic_pointer_cast<QueueItemVO>(title);
        _lastPosition = entry ? entry->queuePosition() : -1;
        _updateFormat = format;
        _updateExpansions = expansions;
        post(queueService(), _updateTitle, position, _updateFormat, _updateExpansions);
    };
    enqueueEdit(send, true);
}

void QueueServiceBase::forgetPost()
{
    _updateTitle.reset();
    _lastPosition = -1;
    _requestedPosition = -1;
    _updateFormat.clear();
    _updateExpansions.clear();
}

void QueueServiceBase::onUpdateResult(const Event &event)
{
    const auto &result = static_cast<const NetflixResultEvent &>(event);
    const auto items = result.result().value<QList<std::shared_ptr<QueueItemVO>>>();
    const std::shared_ptr<QueueItemVO> item = items.isEmpty() ? nullptr : items.first();

    if (!item) {
        // Nothing says where the title went: the edit ends, and the queue is fetched again.
        forgetPost();
        finishCall();
        _bus.dispatchEvent(SetDataEvent(_names.dirty));
        _bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::TITLE_STATE_DIRTY, QVariant()));
        _model.getRefresh();
        startNext();
        return;
    }
    if (item->queuePosition() == _lastPosition && _requestedPosition != -1) {
        // The server reports the entry where it stood although a move was asked for: once more.
        const int position = int(_requestedPosition);
        _requestedPosition = -1;
        post(*_queueService, _updateTitle, position, _updateFormat, _updateExpansions);
        return;
    }
    forgetPost();
    finishCall();
    const std::shared_ptr<CatalogItemVO> title = item;
    _bus.dispatchEvent(SetDataEvent(_names.dirty, title));
    _bus.dispatchEvent(SetDataEvent(_names.added, title));
    _bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::TITLE_STATE_DIRTY, titleValue(title)));
    startNext();
}

// --- remove -----------------------------------------------------------------------------------

void QueueServiceBase::removeFromQueue(const QString &queueId)
{
    // The API object sends nothing and answers nothing for an empty id.
    if (queueId.isEmpty())
        return;
    enqueueEdit([this, queueId] { remove(queueService(), queueId); });
}

void QueueServiceBase::onDeleteResult(const Event &event)
{
    const auto &result = static_cast<const NetflixResultEvent &>(event);
    const QStringList removed = result.result().toStringList();
    const QString queueId = removed.isEmpty() ? QString() : removed.first();
    finishCall();
    _bus.dispatchEvent(SetDataEvent(_names.dirty, nullptr, queueId));
    _bus.dispatchEvent(SetDataEvent(_names.removed, nullptr, queueId));
    _bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::TITLE_STATE_DIRTY, QVariant()));
    startNext();
}

// --- faults -----------------------------------------------------------------------------------

void QueueServiceBase::onFault(const Event &event)
{
    const auto &fault = static_cast<const NetflixFaultEvent &>(event);
    const QString type = fault.serviceResultType();
    const bool edit = type == _names.updateType || type == _names.deleteType;
    const bool staleETag = edit && fault.fault().httpStatus() == PRECONDITION_FAILED;
    // The service may have carried out an edit that got no answer: the held queue is unsure.
    const bool unanswered = edit && fault.fault().outcomeUnknown();
    forgetPost();
    _fetched.clear();
    _fetchPending = false;
    _fetchInFlight = false;
    finishCall();

    dispatchFaultEvents(fault.fault().faultDetail(), [&] {
        const QString details = edit ? _names.updatingMessage : TransformUtil::transformErrorDetailToError(fault);
        _bus.dispatchEvent(SystemErrorEvent(_names.error, fault.fault(), details));
    });
    // A fault reported before anything was sent has no parameters.
    const QString queueId = fault.params().value(u"queueId"_s).toString();
    if (!queueId.isEmpty() || unanswered)
        _bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::TITLE_STATE_DIRTY, queueId));
    // Every later edit would be refused the same way until a fetch renews the queue's ETag; after
    // an unanswered edit the fetch shows what the service holds.
    if (staleETag || unanswered)
        _model.getRefresh();
    _unsure = _unsure || unanswered;
    startNext();
}

void QueueServiceBase::refuseUpdate()
{
    const ServiceFault fault(u"Queue Error"_s, NOT_LOADED, _names.updatingMessage);
    dispatchFaultEvents(fault.faultDetail(),
                        [&] { _bus.dispatchEvent(SystemErrorEvent(_names.error, fault, _names.updatingMessage)); });
}

void QueueServiceBase::dispatchFaultEvents(const QString &label, const std::function<void()> &error)
{
    const TrackEvent track(TrackEvent::EVENT, TrackingLabelUtil::FAULT, _names.error, Redactor::redact(label));
    if (_names.trackBeforeDirty)
        _bus.dispatchEvent(track);
    _bus.dispatchEvent(SetDataEvent(_names.dirty));
    if (!_names.trackBeforeDirty)
        _bus.dispatchEvent(track);
    error();
}
