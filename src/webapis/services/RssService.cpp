/*
 * Loads a feed, keeps its item links and has one page of them resolved to predicted ratings by an
 * inner RatingService. Calls meet in run, which cancels the request before, settles the feed
 * address and either cuts the page from the kept links or loads the feed first. The feed's answer
 * goes through feedComplete to cutPage, and the ratings answer comes back as an event that is sent
 * on under this service's own result name. A request number and the awaiting flag keep late
 * reloads and late ratings answers from mixing with a newer request.
 */
#include "webapis/services/RssService.h"

#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/params/ParamsBase.h"
#include "webapis/params/RatingParams.h"
#include "webapis/services/RatingService.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <pugixml.hpp>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

QString setting(const QString &key)
{
    return ServiceEnvironment::current().configuration.value(key);
}

} // namespace

QString RssService::TOP_100_URL() { return setting(Configuration::RssBase) + u"/Top100RSS"_s; }
QString RssService::NEW_RELEASES_URL() { return setting(Configuration::RssBase) + u"/NewReleasesRSS"_s; }
QString RssService::NEW_INSTANT_URL() { return setting(Configuration::WebSiteBase) + u"/NewWatchInstantlyRSS"_s; }
QString RssService::FEEDS_URL() { return setting(Configuration::RssBase) + u"/Top25RSS"_s; }

// For example, genre 296 gives the feeds address followed by "?gid=296".
QString RssService::top25In(int genreNumber)
{
    return FEEDS_URL() + u"?gid="_s + QString::number(genreNumber);
}

RssService::RssService(QObject *parent) : ServiceBase(parent) { }

// Defined here because the header only declares RatingService, and the unique_ptr needs the
// complete type to delete it.
RssService::~RssService() = default;

std::shared_ptr<ParamsBase> RssService::pageParams(int startIndex, int maxResults, const QString &expansions)
{
    auto params = std::make_shared<ParamsBase>();
    params->setStartIndex(startIndex);
    params->setMaxResults(maxResults);
    params->setExpansions(expansions);
    return params;
}

void RssService::getTop100(int startIndex, int maxResults, const QString &expansions)
{
    run(pageParams(startIndex, maxResults, expansions), TOP_100_SERVICE);
}

void RssService::getNewReleases(int startIndex, int maxResults, const QString &expansions)
{
    run(pageParams(startIndex, maxResults, expansions), NEW_RELEASES_SERVICE);
}

void RssService::getNewInstant(int startIndex, int maxResults, const QString &expansions)
{
    run(pageParams(startIndex, maxResults, expansions), NEW_INSTANT_SERVICE);
}

void RssService::getFeedByName(const QString &feedAddress, int startIndex, int maxResults, const QString &expansions)
{
    auto params = pageParams(startIndex, maxResults, expansions);
    // The feed address travels in the record's id field, where run reads it back; an empty one
    // selects the general top 25 feed.
    params->setNetflixId(feedAddress);
    run(params, FEED_SERVICE);
}

void RssService::top100Service(std::shared_ptr<ParamsBase> params) { run(std::move(params), TOP_100_SERVICE); }
void RssService::newReleasesService(std::shared_ptr<ParamsBase> params) { run(std::move(params), NEW_RELEASES_SERVICE); }
void RssService::newInstantService(std::shared_ptr<ParamsBase> params) { run(std::move(params), NEW_INSTANT_SERVICE); }
void RssService::feedService(std::shared_ptr<ParamsBase> params) { run(std::move(params), FEED_SERVICE); }

void RssService::send(std::shared_ptr<ParamsBase> params)
{
    // Settles type() before the branches. A type that matches none of the three names is treated
    // as a feed call.
    ServiceBase::send(params);
    if (type() == TOP_100_SERVICE)
        top100Service(std::move(params));
    else if (type() == NEW_RELEASES_SERVICE)
        newReleasesService(std::move(params));
    else if (type() == NEW_INSTANT_SERVICE)
        newInstantService(std::move(params));
    else
        feedService(std::move(params));
}

void RssService::cancel()
{
    // Stops the feed load and a clock measurement. The base class also comes through this override
    // when a new call begins, so the two steps below run for a replaced request too.
    ServiceBase::cancel();
    // Makes a reload function handed out earlier do nothing when it is run later.
    ++_requestNumber;
    // The flag is cleared before the inner call is cancelled, and that call is touched only if it
    // was awaited.
    if (std::exchange(_awaitingRatings, false) && _ratings)
        _ratings->cancel();
}

void RssService::run(std::shared_ptr<ParamsBase> params, const QString &type)
{
    auto record = determineParams(std::move(params), type);
    // Replaces the request before it: a feed load in flight is cancelled, and a ratings answer
    // still to come for it is dropped.
    handleServiceLoading(QString(), record);
    // The feed is loaded by startLoad, not createLoader, so the one clock retry of a new request
    // has to be restored here.
    resetClockRetry();
    if (!checkForConsumerKey())
        return;
    // Changes the record itself, so a page size of 100 becomes 75 both for the cut and for the
    // reported results per page.
    if (record->maxResults() > MAX_RESULTS)
        record->setMaxResults(MAX_RESULTS);
    if (type == TOP_100_SERVICE)
        _feedAddress = TOP_100_URL();
    else if (type == NEW_RELEASES_SERVICE)
        _feedAddress = NEW_RELEASES_URL();
    else if (type == NEW_INSTANT_SERVICE)
        _feedAddress = NEW_INSTANT_URL();
    else
        _feedAddress = record->netflixId().isEmpty() ? FEEDS_URL() : record->netflixId();
    // Before a feed has been read the optional is empty and equals no address, so the first
    // request loads.
    if (_cachedAddress == _feedAddress)
        cutPage();
    else
        loadFeed(_feedAddress);
}

void RssService::loadFeed(const QString &address)
{
    // Unsigned and unchanged: neither the page nor the expansions reach the feed.
    startLoad(address, Loader::Method::Get, {}, false,
              [this, address](const QByteArray &body) { feedComplete(address, body); },
              [this](const QString &text, int status, const QString &detail) { feedFault(text, status, detail); });
}

void RssService::feedComplete(const QString &address, const QByteArray &body)
{
    const Answer answer = parseAnswer(body);
    clearLoader();
    // Tested before the null check, because a bare "Timestamp Is Invalid" text is no XML document
    // and parses to null.
    if (retryAfterTimestampInvalid(body, answer.get(), reloadForThisRequest()))
        return;
    if (!answer) {
        dispatchMalformedAnswer();
        return;
    }
    if (dispatchApiError(*answer))
        return;
    // Set only after a readable answer without an error, so a failed load leaves the links of the
    // earlier feed in place.
    _cachedAddress = address;
    _cachedLinks = NetflixXMLUtilV2::handleRssResult(*answer);
    cutPage();
}

void RssService::feedFault(const QString &text, int status, const QString &detail)
{
    // Loaders never answer inside load(), so dropping the failed one after the clock load started
    // loses nothing.
    if (retryAfterUnauthorized(httpStatus(), reloadForThisRequest())) {
        clearLoader();
        return;
    }
    // Without a clock retry left, the base ends the call with the I/O fault.
    faultHandler(text, status, detail);
}

std::function<void()> RssService::reloadForThisRequest()
{
    // The number is captured by value; run or cancel raises the member, and the comparison then
    // fails.
    const quint64 number = _requestNumber;
    return [this, number] {
        if (number == _requestNumber)
            loadFeed(_feedAddress);
    };
}

void RssService::cutPage()
{
    // Created at the first page and kept, so the two listeners are added once and a result is not
    // handled twice.
    if (!_ratings) {
        _ratings = std::make_unique<RatingService>();
        _ratings->addEventListener(NetflixResultEvent::PREDICTED_RATING_RESULT, this,
                                   [this](const Event &event) { ratingsResult(static_cast<const NetflixResultEvent &>(event)); });
        _ratings->addEventListener(NetflixFaultEvent::FAULT, this,
                                   [this](const Event &event) { ratingsFault(static_cast<const NetflixFaultEvent &>(event)); });
    }
    // Set from the kept links, as the feed's own answer does not pass through formatAndDispatch.
    // The count is the whole feed, not the page.
    setNumberOfResults(int(_cachedLinks.size()));
    setCurrentIndex(request->startIndex());
    setResultsPerPage(request->maxResults());

    auto ratings = std::make_shared<RatingParams>();
    // A feed of 100 links with start 90 and page size 25 gives the last 10, and the ratings page
    // size below becomes 10. A start beyond the end gives an empty list.
    for (const QString &link : _cachedLinks.mid(request->startIndex(), request->maxResults()))
        ratings->titleRefs.append(link);
    ratings->setExpansions(request->expansions());
    // One entry per title of the page: the ratings call's own page size would cut a longer page.
    ratings->setMaxResults(int(ratings->titleRefs.size()));
    // Set before the call, since a fault dispatched from inside it would otherwise be dropped as
    // unawaited.
    _awaitingRatings = true;
    _ratings->getPredictedRatingService(ratings);
}

void RssService::ratingsResult(const NetflixResultEvent &event)
{
    if (!_awaitingRatings)
        return;
    // Cleared before the event goes out: a listener may start the next request at once, and its
    // flag must not be wiped afterwards.
    _awaitingRatings = false;
    setLastNetflixResult(event.result());
    // The ratings result leaves under this service's type, such as "top100Result", and carries the
    // XML of the ratings answer, not of the feed.
    dispatchResult(event.result(), type(), event.rawXML());
}

void RssService::ratingsFault(const NetflixFaultEvent &event)
{
    if (!_awaitingRatings)
        return;
    _awaitingRatings = false;
    if (hasEventListener(NetflixFaultEvent::FAULT))
        dispatchEvent(event);
}
