/*
 * Lists, edits and removes entries of a subscriber's disc and instant queues. The public
 * operations pack their arguments into a QueueParams and go through the typed calls to run(),
 * which names the type, works out the address and enters handleServiceLoading() for the checks and
 * the request. Listings and removes are dispatched straight from formatAndDispatch(); an add or
 * move first parks its entries in _pending while a private RatingService fetches title details,
 * and ratingsResult() or ratingsFault() finishes it. The current type() steers address, checks,
 * HTTP method and parsing, so it must be settled before them.
 */
#include "webapis/services/QueueService.h"

#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/params/QueueParams.h"
#include "webapis/params/TitleRef.h"
#include "webapis/services/RatingService.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/vo/ServiceFault.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <QHash>
#include <QStringList>

#include <pugixml.hpp>

using namespace Qt::StringLiterals;

namespace {
// Chooses both the path segment and the ETag slot; a type that is not a disc one is handled as
// instant there, so a new disc type must be added here.
bool isDiscType(const QString &type)
{
    return type == QueueService::DISC_QUEUE_SERVICE || type == QueueService::UPDATE_DISC_SERVICE
        || type == QueueService::DELETE_DISC_SERVICE;
}

bool isUpdateType(const QString &type)
{
    return type == QueueService::UPDATE_DISC_SERVICE || type == QueueService::UPDATE_INSTANT_SERVICE;
}

bool isDeleteType(const QString &type)
{
    return type == QueueService::DELETE_DISC_SERVICE || type == QueueService::DELETE_INSTANT_SERVICE;
}

bool isListingType(const QString &type)
{
    return type == QueueService::DISC_QUEUE_SERVICE || type == QueueService::INSTANT_QUEUE_SERVICE;
}

// Null parameters and records of another class both give an empty id, since dynamic_cast of a null
// pointer yields null.
QString queueIdOf(const std::shared_ptr<ParamsBase> &params)
{
    const auto *queue = dynamic_cast<const QueueParams *>(params.get());
    return queue ? queue->queueId : QString();
}

// The entry of a title's state for one queue kind.
QString stateQueueId(const std::shared_ptr<CatalogItemVO> &title, bool disc)
{
    if (!title)
        return {};
    // A queue entry answers with its own id whatever disc says; the title state is consulted only
    // for other catalog items.
    if (const auto entry = std::dynamic_pointer_cast<QueueItemVO>(title))
        return entry->id();
    if (!title->titleState() || !title->titleState()->titleStates)
        return {};
    // The first item of the asked kind ends the search, even if its queueId is empty.
    for (const std::shared_ptr<TitleStateItemVO> &item : *title->titleState()->titleStates) {
        if (disc ? item->isDisc : item->isInstant)
            return item->queueId;
    }
    return {};
}
} // namespace

QueueService::QueueService(QObject *parent) : ServiceBase(parent) { }

// Defined here, where RatingService is a complete type: the header only forward-declares it, and
// destroying the unique_ptr needs the full class.
QueueService::~QueueService() = default;

// --- operations -------------------------------------------------------------------------------

std::shared_ptr<QueueParams> QueueService::listParams(const QString &status, int startIndex, int maxResults,
                                                      const QString &expansions)
{
    auto params = std::make_shared<QueueParams>();
    params->status = status;
    params->setStartIndex(startIndex);
    params->setMaxResults(maxResults);
    params->setExpansions(expansions);
    return params;
}

std::shared_ptr<QueueParams> QueueService::updateParams(const std::shared_ptr<CatalogItemVO> &title, int position,
                                                        const QString &format, const QString &expansions)
{
    auto params = std::make_shared<QueueParams>();
    params->titleRef = title;
    params->position = position;
    params->formatType = format;
    params->setExpansions(expansions);
    return params;
}

std::shared_ptr<QueueParams> QueueService::deleteParams(const QString &queueId)
{
    auto params = std::make_shared<QueueParams>();
    params->queueId = queueId;
    return params;
}

void QueueService::getUserAvailableDiscQueue(int startIndex, int maxResults, const QString &expansions)
{
    discQueueService(listParams(QueueParams::STATUS_AVAILABLE, startIndex, maxResults, expansions));
}

void QueueService::getUserSavedDiscQueue(int startIndex, int maxResults, const QString &expansions)
{
    discQueueService(listParams(QueueParams::STATUS_SAVED, startIndex, maxResults, expansions));
}

void QueueService::getUserDiscQueue(int startIndex, int maxResults, const QString &expansions)
{
    // An empty status adds no segment to the address, so the whole disc queue is asked for.
    discQueueService(listParams(QString(), startIndex, maxResults, expansions));
}

void QueueService::getUserAvailableInstantQueue(int startIndex, int maxResults, const QString &expansions)
{
    instantQueueService(listParams(QueueParams::STATUS_AVAILABLE, startIndex, maxResults, expansions));
}

void QueueService::getUserSavedInstantQueue(int startIndex, int maxResults, const QString &expansions)
{
    instantQueueService(listParams(QueueParams::STATUS_SAVED, startIndex, maxResults, expansions));
}

void QueueService::getUserInstantQueue(int startIndex, int maxResults, const QString &expansions)
{
    instantQueueService(listParams(QString(), startIndex, maxResults, expansions));
}

void QueueService::updateTitleInDiscQueue(const std::shared_ptr<CatalogItemVO> &title, int position,
                                          const QString &format, const QString &expansions)
{
    updateDiscQueueService(updateParams(title, position, format, expansions));
}

void QueueService::updateTitleInInstantQueue(const std::shared_ptr<CatalogItemVO> &title, int position,
                                             const QString &expansions)
{
    updateInstantQueueService(updateParams(title, position, QString(), expansions));
}

void QueueService::deleteTitleFromDiscQueueById(const QString &queueId)
{
    deleteDiscQueueService(deleteParams(queueId));
}

void QueueService::deleteTitleFromInstantQueueById(const QString &queueId)
{
    deleteInstantQueueService(deleteParams(queueId));
}

// A null entry becomes an empty id, which passesChecks() turns away: the call before is still
// cancelled, but no request goes out.
void QueueService::deleteTitleFromDiscQueue(const std::shared_ptr<QueueItemVO> &entry)
{
    deleteTitleFromDiscQueueById(entry ? entry->id() : QString());
}

void QueueService::deleteTitleFromInstantQueue(const std::shared_ptr<QueueItemVO> &entry)
{
    deleteTitleFromInstantQueueById(entry ? entry->id() : QString());
}

void QueueService::deleteCatalogTitleFromDiscQueue(const std::shared_ptr<CatalogItemVO> &title)
{
    // The id is tested before the call because an empty one would end silently in passesChecks();
    // here the caller gets a fault instead.
    const QString queueId = getDvdQueueId(title);
    if (queueId.isEmpty())
        missingTitleState(DELETE_DISC_SERVICE);
    else
        deleteTitleFromDiscQueueById(queueId);
}

void QueueService::deleteCatalogTitleFromInstantQueue(const std::shared_ptr<CatalogItemVO> &title)
{
    const QString queueId = getInstantQueueId(title);
    if (queueId.isEmpty())
        missingTitleState(DELETE_INSTANT_SERVICE);
    else
        deleteTitleFromInstantQueueById(queueId);
}

QString QueueService::getDvdQueueId(const std::shared_ptr<CatalogItemVO> &title)
{
    return stateQueueId(title, true);
}

QString QueueService::getInstantQueueId(const std::shared_ptr<CatalogItemVO> &title)
{
    return stateQueueId(title, false);
}

void QueueService::missingTitleState(const QString &type)
{
    // A call like any other: it names its type and cancels the one before, though it sends nothing.
    startCall(QString(), determineParams(deleteParams(QString()), type));
    dispatchFault(ServiceFault(u"unknown"_s, u"Missing Title State"_s,
                               u"CatalogItemModel doesn't have a titleState. Call for the title state prior to using this call."_s,
                               std::nullopt, 0));
}

// --- typed calls ------------------------------------------------------------------------------

void QueueService::run(const QString &type, std::shared_ptr<ParamsBase> params)
{
    // The type first: a check that fails names the call.
    const std::shared_ptr<ParamsBase> record = determineParams(std::move(params), type);
    // address() branches on type(), so it can be worked out only once determineParams() has been
    // given the type.
    handleServiceLoading(address(record), record);
}

void QueueService::discQueueService(std::shared_ptr<ParamsBase> params) { run(DISC_QUEUE_SERVICE, std::move(params)); }
void QueueService::instantQueueService(std::shared_ptr<ParamsBase> params) { run(INSTANT_QUEUE_SERVICE, std::move(params)); }
void QueueService::updateDiscQueueService(std::shared_ptr<ParamsBase> params) { run(UPDATE_DISC_SERVICE, std::move(params)); }
void QueueService::updateInstantQueueService(std::shared_ptr<ParamsBase> params) { run(UPDATE_INSTANT_SERVICE, std::move(params)); }
void QueueService::deleteDiscQueueService(std::shared_ptr<ParamsBase> params) { run(DELETE_DISC_SERVICE, std::move(params)); }
void QueueService::deleteInstantQueueService(std::shared_ptr<ParamsBase> params) { run(DELETE_INSTANT_SERVICE, std::move(params)); }

void QueueService::send(std::shared_ptr<ParamsBase> params)
{
    ServiceBase::send(params);
    // Read after the base has handled the parameters and before run() starts the call; a type
    // outside the six named sends nothing.
    const QString kind = type();
    if (kind == DISC_QUEUE_SERVICE || kind == INSTANT_QUEUE_SERVICE || kind == UPDATE_DISC_SERVICE
        || kind == UPDATE_INSTANT_SERVICE || kind == DELETE_DISC_SERVICE || kind == DELETE_INSTANT_SERVICE)
        run(kind, std::move(params));
}

QString QueueService::address(const std::shared_ptr<ParamsBase> &params) const
{
    if (isDeleteType(type()))
        return queueIdOf(params);
    const std::shared_ptr<NetflixUser> subscriber = user();
    if (!subscriber)
        return {};
    // With a queues link Q, a saved disc listing gives Q/disc/saved, a disc listing with no status
    // Q/disc, and an instant add or move Q/instant whatever status its record holds.
    QString queue = subscriber->queuesLink + u'/' + (isDiscType(type()) ? DISC_PART : INSTANT_PART);
    if (isListingType(type())) {
        const auto *queueParams = dynamic_cast<const QueueParams *>(params.get());
        const QString status = queueParams ? queueParams->status : QString();
        if (status == QueueParams::STATUS_AVAILABLE)
            queue += u'/' + AVAILABLE_PART;
        else if (status == QueueParams::STATUS_SAVED)
            queue += u'/' + SAVED_PART;
    }
    return queue;
}

// Names the base explicitly: the override of handleServiceLoading() calls this method, so a
// virtual call here would recurse without end. missingTitleState() also uses it, to start a call
// without the checks.
void QueueService::startCall(const QString &address, const std::shared_ptr<ParamsBase> &params)
{
    // The base cancels the call before, the ratings of an add or move among it.
    ServiceBase::handleServiceLoading(address, params);
}

void QueueService::cancel()
{
    ServiceBase::cancel();
    if (!_pending)
        return;
    // Its result must never arrive, neither as a newer call's nor after a logout. Never inside the
    // ratings' own answer: that ends the pending state before it goes on.
    _pending.reset();
    _ratingService.reset();
}

bool QueueService::passesChecks(const std::shared_ptr<ParamsBase> &params)
{
    // The two queues keep separate ETags, and an edit must have the one of its own queue; an
    // earlier listing or edit of that queue stores it.
    if (type() == UPDATE_DISC_SERVICE)
        return checkForDiscETag();
    if (type() == UPDATE_INSTANT_SERVICE)
        return checkForInstantETag();
    if (!checkForUser())
        return false;
    // A remove of no entry is no call.
    return !isDeleteType(type()) || !queueIdOf(params).isEmpty();
}

void QueueService::handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params)
{
    // The call before is given up first, so even a call stopped by a check below leaves no older
    // answer to arrive under its name.
    startCall(address, params);
    if (!passesChecks(params))
        return;
    // The queues link and the entry ids come from answers.
    if (!checkForApiOrigin(address))
        return;
    const QString method = isUpdateType(type()) ? POST_REQUEST_METHOD
                         : isDeleteType(type()) ? DELETE_REQUEST_METHOD
                                                : GET_REQUEST_METHOD;
    createLoader(address, params, {}, method);
}

// --- answers ----------------------------------------------------------------------------------

void QueueService::formatAndDispatch(const Answer &answer)
{
    ServiceBase::formatAndDispatch(answer);
    const pugi::xml_node root = answer->document_element();
    const QString kind = type();

    if (isDeleteType(kind)) {
        // The removed id comes from the stored request, not the body, so request must still be
        // this call's record when the answer is read.
        const QVariant result = QStringList{queueIdOf(request)};
        setLastNetflixResult(result);
        dispatchResult(result, kind, answer);
        return;
    }
    if (!isListingType(kind) && !isUpdateType(kind))
        return;

    // Every listing or edit answer of a queue that holds an ETag replaces that queue's.
    if (const pugi::xml_node etag = NetflixXMLUtilV2::findElement(root, NetflixXMLUtilV2::ETAG_NODE)) {
        // Stored before the ratings step, so the next edit has the fresh ETag even if the ratings
        // fail or are cancelled.
        const QString value = NetflixXMLUtilV2::handleStringNode(etag);
        if (isDiscType(kind))
            storage().setLastDiscQueueETag(value);
        else
            storage().setLastInstantQueueETag(value);
    }
    QList<std::shared_ptr<QueueItemVO>> entries = NetflixXMLUtilV2::handleEntries<QueueItemVO>(answer, root, "queue_item");
    // Nothing is dispatched yet for an add or move; the result follows from ratingsResult() or
    // ratingsFault().
    if (isUpdateType(kind)) {
        fetchRatings(std::move(entries));
        return;
    }
    const QVariant result = QVariant::fromValue(entries);
    setLastNetflixResult(result);
    dispatchResult(result, kind, answer);
}

void QueueService::fetchRatings(QList<std::shared_ptr<QueueItemVO>> entries)
{
    // The service is built on first use and kept, with the listeners added inside this block so
    // that a second edit does not register them again.
    if (!_ratingService) {
        _ratingService = std::make_unique<RatingService>();
        _ratingService->addEventListener(NetflixResultEvent::TITLE_RATINGS_RESULT, this,
                                         [this](const Event &event) { ratingsResult(event); });
        _ratingService->addEventListener(NetflixFaultEvent::FAULT, this, [this](const Event &) { ratingsFault(); });
    }
    // Order matters: the references are taken before the entries are moved away, and _pending is
    // set before the ratings call, so that a handler run during that call finds the entries.
    const QList<TitleRef> refs = toTitleRefs(entries);
    _pending = Pending{type(), std::move(entries)};
    _ratingService->getTitlesRatings(refs, request ? request->expansions() : QString());
}

void QueueService::ratingsResult(const Event &event)
{
    if (!_pending)
        return;
    // Taken out and cleared before dispatching: a listener that starts a new call reaches
    // cancel(), which then finds nothing pending and does not destroy the rating service whose
    // event is still being handled.
    Pending pending = std::move(*_pending);
    _pending.reset();
    const auto &result = static_cast<const NetflixResultEvent &>(event);
    // Paired by the title each names, not by place: an answer may leave titles out or reorder them.
    QHash<QString, std::shared_ptr<RatingsItemVO>> byTitle;
    // The first rating for a title is kept and later ones ignored; an empty id is skipped because
    // it could pair with an entry that has none.
    for (const std::shared_ptr<RatingsItemVO> &rated : result.result().value<QList<std::shared_ptr<RatingsItemVO>>>()) {
        if (!rated->netflixId().isEmpty() && !byTitle.contains(rated->netflixId()))
            byTitle.insert(rated->netflixId(), rated);
    }
    // For entries A and B with ratings for B and C, B gets its details, A stays as the edit
    // returned it, and C is unused.
    for (std::shared_ptr<QueueItemVO> &entry : pending.entries) {
        if (const std::shared_ptr<RatingsItemVO> rated = byTitle.value(entry->netflixId()))
            NetflixXMLUtilV2::transformCatalogItemToQueueItem(rated, entry);
    }
    // The result goes out under type(), so it is dropped if the service has since moved to another
    // type. rawXML() here belongs to the ratings answer, not the edit's.
    if (pending.type == type())
        dispatchPending(std::move(pending.entries), result.rawXML());
}

void QueueService::ratingsFault()
{
    if (!_pending)
        return;
    Pending pending = std::move(*_pending);
    _pending.reset();
    // The edit itself succeeded: its entries go out without their titles' details.
    if (pending.type == type())
        dispatchPending(std::move(pending.entries), nullptr);
}

// Shared end of an add or move; answer is null after a ratings fault, so listeners must not count
// on raw XML.
void QueueService::dispatchPending(QList<std::shared_ptr<QueueItemVO>> entries, const Answer &answer)
{
    const QVariant result = QVariant::fromValue(std::move(entries));
    setLastNetflixResult(result);
    dispatchResult(result, type(), answer);
}
