/*
 * Sends title searches and review requests to the review site and turns the answers into bus
 * events. Each request raises its side's serial and is listed by address once sent; the handler
 * takes the entry back out by that address and compares its serial with the latest. A search goes
 * out by title and its answer is narrowed by title form and year, while reviews are asked for by
 * the id of a movie. Searches and reviews share no request state, so a new search leaves a reviews
 * page in flight untouched.
 */
#include "services/RottenTomService.h"

#include "events/ServiceListResponse.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/EventDispatcher.h"
#include "models/vos/VYReviewVO.h"
#include "platform/Configuration.h"
#include "platform/Redactor.h"
#include "platform/TextLoaderAdapter.h"
#include "reviewsapi/RottenTomatoesService.h"
#include "reviewsapi/events/RottenTomatoesFaultEvent.h"
#include "reviewsapi/events/RottenTomatoesResultEvent.h"
#include "reviewsapi/vos/MovieVO.h"
#include "reviewsapi/vos/ReviewVO.h"
#include "utils/TransformUtil.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/ServiceFault.h"

#include <cmath>

using namespace Qt::StringLiterals;

// Looks from the oldest entry on, so when one address was sent twice, the first answer takes the
// earlier serial and the second the later one. Taking the entry out means a repeated answer finds
// nothing.
std::optional<RottenTomService::Sent> RottenTomService::Requests::take(const QString &url)
{
    for (qsizetype i = 0; i < inFlight.size(); ++i) {
        if (inFlight.at(i).url == url)
            return inFlight.takeAt(i);
    }
    return std::nullopt;
}

// The loader factory is fixed here and held by shared ownership, because the clients' adapters are
// built on a reference to it. The base address and key are read later, when a client is made.
RottenTomService::RottenTomService(EventDispatcher &bus, RequestCanceller &canceller, TransformUtil::CriticIcons icons)
    : _bus(bus), _loaderFactory(ServiceEnvironment::current().loaderFactory), _icons(std::move(icons)),
      _cancel(canceller.join([this] { cancelRequests(); }))
{
}

// The membership is declared last and so is destroyed first: the cancel callback is unregistered
// before the state it touches goes away.
RottenTomService::~RottenTomService() = default;

std::unique_ptr<RottenTomatoesService> RottenTomService::makeClient()
{
    const Configuration &configuration = ServiceEnvironment::current().configuration;
    auto client = std::make_unique<RottenTomatoesService>(configuration.value(Configuration::ReviewsBase),
                                                          TextLoaderAdapter::factory(*_loaderFactory));
    client->apikey = configuration.value(Configuration::ReviewsApiKey);
    // It travels in every address: redacted wherever one turns up.
    Redactor::addSecret(client->apikey);
    return client;
}

RottenTomatoesService &RottenTomService::searchService()
{
    if (!_searchService) {
        _searchService = makeClient();
        _searchService->addEventListener(RottenTomatoesResultEvent::MOVIE_SEARCH_RESULT, this,
                                         &RottenTomService::onSearchResult);
        _searchService->addEventListener(RottenTomatoesFaultEvent::FAULT, this, &RottenTomService::onSearchFault);
    }
    return *_searchService;
}

// Both clients report failures under the same event type. A client of its own lets a reviews fault
// reach its own handler even when it carries no address to tell it by.
RottenTomatoesService &RottenTomService::reviewService()
{
    if (!_reviewService) {
        _reviewService = makeClient();
        _reviewService->addEventListener(RottenTomatoesResultEvent::MOVIE_REVIEWS_RESULT, this,
                                         &RottenTomService::onReviewsResult);
        _reviewService->addEventListener(RottenTomatoesFaultEvent::FAULT, this, &RottenTomService::onReviewsFault);
    }
    return *_reviewService;
}

// --- title match ------------------------------------------------------------------------------

void RottenTomService::getRottenTomatoRatingsByTitle(const std::shared_ptr<CatalogItemVO> &title)
{
    if (!title) {
        complete(nullptr);
        return;
    }
    // Raised before sending, so even a search that sends nothing supersedes the earlier ones.
    const quint64 serial = ++_searches.latest;
    // A search that sends nothing has reported its fault already.
    const QString url = searchService().getMoviesByTerm(title->titleRegular());
    if (!url.isEmpty())
        _searches.inFlight.append({url, serial, title});
}

void RottenTomService::onSearchResult(const RottenTomatoesResultEvent &event)
{
    const std::optional<Sent> sent = _searches.take(event.requestUrl());
    if (!sent)
        return;
    if (sent->serial != _searches.latest) {
        complete(nullptr); // superseded: the selected title's loading still ends
        return;
    }
    // The movie's title must equal one of the forms exactly and its year must agree: for a title
    // of 1999, a namesake of 1998 is passed over. The first match wins, and a title whose release
    // year is not finite matches nothing.
    const QStringList forms = TransformUtil::titleForms(sent->title->titleRegular());
    for (const std::shared_ptr<MovieVO> &movie : event.result().value<QList<std::shared_ptr<MovieVO>>>()) {
        if (movie && forms.contains(movie->title) && std::isfinite(sent->title->releaseYear())
            && movie->year == sent->title->releaseYear()) {
            complete(movie);
            return;
        }
    }
    complete(nullptr);
}

// The serial is not compared here, since a superseded search ends without a movie either way. A
// fault whose address is no longer listed, as after a cancel, is ignored.
void RottenTomService::onSearchFault(const RottenTomatoesFaultEvent &event)
{
    // A fault before anything was sent belongs to the search being started.
    if (!event.requestUrl().isEmpty() && !_searches.take(event.requestUrl()))
        return;
    complete(nullptr);
}

// No match is sent as an invalid QVariant, not as a variant wrapping a null pointer, so a listener
// can tell by validity alone.
void RottenTomService::complete(const std::shared_ptr<MovieVO> &movie)
{
    _bus.dispatchEvent(SetDataEvent(SetDataEvent::SET_ROTTEN_TOMATOES_RATING_COMPLETE, nullptr,
                                    movie ? QVariant::fromValue(movie) : QVariant()));
}

// Answers of requests no longer in flight are dropped; newer serials make sure of it.
void RottenTomService::cancelRequests()
{
    _searches.inFlight.clear();
    _reviews.inFlight.clear();
    ++_searches.latest;
    ++_reviews.latest;
    _reviewsMovie.reset();
}

// --- reviews ----------------------------------------------------------------------------------

void RottenTomService::getRottenTomatoesReviewsByMovie(const std::shared_ptr<MovieVO> &movie, int page, int pageSize)
{
    // Stored before the call, because a request can fail inside it and listeners to that fault may
    // ask for the movie. One set of fields is enough: answers with an older serial are dropped
    // before the page is read.
    _reviewsMovie = movie;
    _page = page;
    _pageSize = pageSize;
    const quint64 serial = ++_reviews.latest;
    // A movie without an id of letters and digits sends nothing and fails at once.
    const QString url = reviewService().getMovieReviewById(movie ? movie->id : QString(), u"all"_s, pageSize, page,
                                                           u"us"_s);
    if (!url.isEmpty())
        _reviews.inFlight.append({url, serial, nullptr});
}

void RottenTomService::onReviewsResult(const RottenTomatoesResultEvent &event)
{
    const std::optional<Sent> sent = _reviews.take(event.requestUrl());
    if (!sent || sent->serial != _reviews.latest)
        return; // a newer page is on its way
    QVariantList rows;
    for (const std::shared_ptr<ReviewVO> &review : event.result().value<QList<std::shared_ptr<ReviewVO>>>()) {
        if (review)
            rows.append(QVariant::fromValue(TransformUtil::transformReviewtoVYReview(*review, _icons)));
    }
    // Pages count from 1 while the start index counts from 0: page 3 with 20 rows a page starts at
    // 40. The total comes from the answer, not from the rows, which may be fewer since null
    // reviews are skipped.
    _bus.dispatchEvent(ServiceListResponse(ServiceListResponse::REVIEWS_RESPONSE, rows, event.total(),
                                           (_page - 1) * _pageSize, _pageSize));
}

void RottenTomService::onReviewsFault(const RottenTomatoesFaultEvent &event)
{
    // A fault without an address was raised before anything was sent and is reported for the
    // request being started. One with an address is reported only for the latest request, so an
    // old page's failure raises no error while a newer one loads.
    if (!event.requestUrl().isEmpty()) {
        const std::optional<Sent> sent = _reviews.take(event.requestUrl());
        if (!sent || sent->serial != _reviews.latest)
            return;
    }
    // Kept for the e-mail report, so without the key in any of its texts.
    const reviewsapi::ServiceFault &fault = event.fault();
    // An absent detail stays absent instead of turning into an empty text.
    const ServiceFault reported(Redactor::redact(fault.faultCode), Redactor::redact(fault.faultString),
                                fault.faultDetail ? std::optional<QString>(Redactor::redact(*fault.faultDetail))
                                                  : std::nullopt);
    _bus.dispatchEvent(SystemErrorEvent(SystemErrorEvent::REVIEWS_ERROR, reported, REVIEWS_FAILED));
}
