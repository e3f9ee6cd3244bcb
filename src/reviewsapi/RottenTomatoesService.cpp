/*
 * Builds GET addresses for a movie site's JSON API, sends them through pooled loaders and turns
 * the answers into result or fault events. The get... methods shape their arguments and meet in
 * send(), which notes on a loader what the request expects and starts it. The loader's signals
 * lead back to onComplete(), onIoError() or onSecurityError(). A loader returns to the pool before
 * the event goes out, so whatever the event needs must be copied off it first: a listener may
 * start a new request at once and overwrite the same loader.
 */
#include "reviewsapi/RottenTomatoesService.h"

#include "reviewsapi/RottenTomatoesLoader.h"
#include "reviewsapi/events/RottenTomatoesFaultEvent.h"
#include "reviewsapi/events/RottenTomatoesResultEvent.h"
#include "reviewsapi/utils/ConvertUtil.h"
#include "reviewsapi/utils/URLEncoding.h"
#include "reviewsapi/vos/CastVO.h"
#include "reviewsapi/vos/ClipVO.h"
#include "reviewsapi/vos/MovieVO.h"
#include "reviewsapi/vos/ReviewVO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;
using reviewsapi::ServiceFault;

namespace {

// Code of the faults raised for an answer that could not be used and for a movie address that was
// refused.
const QString UnknownCode = u"Unknown"_s;
const QString RequestError = u"Service Request Error"_s;

// Plain digits whatever the locale, without grouping: 1000 gives "1000", fit for a query value.
QString number(int value)
{
    return QString::number(value);
}

QString countryOrUs(const QString &country)
{
    return country.isEmpty() ? u"us"_s : country;
}

// A movie id goes into a path only as letters and digits.
bool isPlainId(const QString &id)
{
    // The test for empty is needed because all_of is true for an empty range. The ranges are
    // spelled out because QChar's own letter and digit tests also accept other scripts.
    return !id.isEmpty() && std::all_of(id.begin(), id.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

// A body may be a whole error page: of 5000 characters the first 1000 are kept, and a shorter text
// is unchanged.
QString cut(const QString &text)
{
    return text.left(RottenTomatoesService::FaultTextLimit);
}

// The "error" member as text: empty when absent or empty.
QString errorText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // QJsonValue::toString() gives an empty text for anything but a string, so a number goes
    // through QVariant: 404 becomes "404".
    if (value.isDouble() || value.isBool())
        return value.toVariant().toString();
    // A structured error is kept as one line of JSON, so its details still reach the fault.
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // Null and absent end here, and onComplete() takes the empty text to mean that there was no
    // error.
    return {};
}

// A missing "movies" member, or one that is not an array, gives an empty list rather than a fault.
// An entry that is not an object is converted as an empty object.
QList<std::shared_ptr<MovieVO>> movies(const QJsonObject &answer)
{
    QList<std::shared_ptr<MovieVO>> list;
    for (const QJsonValue &movie : answer.value(u"movies").toArray())
        list.append(ConvertUtil::convertObjectToMovie(movie.toObject()));
    return list;
}

// Keeps "no such array" apart from "an empty array": [] gives an empty QJsonArray, while a missing
// member or another type gives nullopt.
std::optional<QJsonArray> arrayOf(const QJsonObject &answer, const QString &member)
{
    const QJsonValue value = answer.value(member);
    return value.isArray() ? std::optional<QJsonArray>(value.toArray()) : std::nullopt;
}

// No list becomes an invalid QVariant and an empty list a valid one, so a listener can still tell
// the two apart in the event's result.
template<class T>
QVariant optionalList(const std::optional<QList<std::shared_ptr<T>>> &list)
{
    return list ? QVariant::fromValue(*list) : QVariant();
}

} // namespace

// One trailing "/" is dropped because the paths and link templates begin with their own. A base
// ending in "/api/" is kept as "/api", and "/movies.json" then follows with a single slash.
RottenTomatoesService::RottenTomatoesService(QString baseUrl, TextLoaderFactory loaderFactory, QObject *parent)
    : QObject(parent), _baseUrl(baseUrl.endsWith(u'/') ? baseUrl.chopped(1) : std::move(baseUrl)),
      _loaderFactory(std::move(loaderFactory))
{
}

// Defined here because the header only declares RottenTomatoesLoader, and destroying the
// unique_ptrs in _loaders needs the complete type.
RottenTomatoesService::~RottenTomatoesService() = default;

// --- lists ------------------------------------------------------------------------------------

QString RottenTomatoesService::getMoviesByTerm(const QString &term, int resultsPerPage, int page)
{
    // send() checks the key as well, but checking here first makes a missing key the reported
    // fault when the term is missing too.
    if (!checkForKey())
        return {};
    if (term.isEmpty()) {
        fail(ServiceFault(u"Service Fault"_s, u"Term Missing"_s,
                          u"You need to specify a term to search with this call."_s),
             std::nullopt, {});
        return {};
    }
    // The term is trimmed and encoded here because send() joins values as they are. Numbers are
    // raised to at least 1: a page of 0 asks for page 1.
    return send(_baseUrl + u"/movies.json"_s,
                {{u"q"_s, reviewsapi::URLEncoding::encode(term.trimmed())},
                 {u"page_limit"_s, number(std::max(resultsPerPage, 1))},
                 {u"page"_s, number(std::max(page, 1))}},
                MOVIE_SEARCH_TEMPLATE, RottenTomatoesResultEvent::MOVIE_SEARCH_RESULT);
}

QString RottenTomatoesService::getOpeningMovies(int count, const QString &country)
{
    // The count goes out as "limit" here, while getTopRentals() sends it as "page_limit"; hence
    // the key is an argument of getCountedList().
    return getCountedList(u"/lists/movies/opening.json"_s, u"limit"_s, count, country, OPENING_MOVIES_TEMPLATE,
                          RottenTomatoesResultEvent::OPENING_MOVIES_RESULT);
}

QString RottenTomatoesService::getUpcomingMovies(int resultsPerPage, int page, const QString &country)
{
    return getPagedList(u"/lists/movies/upcoming.json"_s, resultsPerPage, page, country, UPCOMING_MOVIES_TEMPLATE,
                        RottenTomatoesResultEvent::UPCOMING_MOVIES_RESULT);
}

QString RottenTomatoesService::getInTheaterMovies(int resultsPerPage, int page, const QString &country)
{
    return getPagedList(u"/lists/movies/in_theaters.json"_s, resultsPerPage, page, country, IN_THEATERS_TEMPLATE,
                        RottenTomatoesResultEvent::IN_THEATERS_RESULT);
}

QString RottenTomatoesService::getBoxOfficeMovies(int resultsPerPage, int page, const QString &country)
{
    return getPagedList(u"/lists/movies/box_office.json"_s, resultsPerPage, page, country, BOX_OFFICE_TEMPLATE,
                        RottenTomatoesResultEvent::BOX_OFFICE_RESULT);
}

QString RottenTomatoesService::getTopRentals(int count, const QString &country)
{
    return getCountedList(u"/lists/dvds/top_rentals.json"_s, u"page_limit"_s, count, country, TOP_RENTALS_TEMPLATE,
                          RottenTomatoesResultEvent::TOP_RENTALS_RESULT);
}

QString RottenTomatoesService::getNewReleaseDvd(int resultsPerPage, int page, const QString &country)
{
    return getPagedList(u"/lists/dvds/new_releases.json"_s, resultsPerPage, page, country, NEW_RELEASE_DVDS_TEMPLATE,
                        RottenTomatoesResultEvent::NEW_RELEASE_DVDS_MOVIES_RESULT);
}

QString RottenTomatoesService::getCurrentReleaseDvd(int resultsPerPage, int page, const QString &country)
{
    return getPagedList(u"/lists/dvds/current_releases.json"_s, resultsPerPage, page, country,
                        CURRENT_RELEASE_DVDS_TEMPLATE, RottenTomatoesResultEvent::CURRENT_RELEASE_DVDS_MOVIES_RESULT);
}

QString RottenTomatoesService::getUpcomingDvd(int resultsPerPage, int page, const QString &country)
{
    return getPagedList(u"/lists/dvds/upcoming.json"_s, resultsPerPage, page, country, UPCOMING_DVDS_TEMPLATE,
                        RottenTomatoesResultEvent::UPCOMING_DVDS_RESULT);
}

// Numbers below 1 count as 1, an empty country as "us".
QString RottenTomatoesService::getPagedList(const QString &path, int resultsPerPage, int page, const QString &country,
                                            const QString &linkTemplate, const QString &resultType)
{
    // The template does not decide how a list's answer is read: onComplete() goes by the
    // link_template inside the answer. For lists the one passed here ends up as the service type
    // of an I/O fault.
    return send(_baseUrl + path,
                {{u"page_limit"_s, number(std::max(resultsPerPage, 1))},
                 {u"page"_s, number(std::max(page, 1))},
                 {u"country"_s, reviewsapi::URLEncoding::encode(countryOrUs(country))}},
                linkTemplate, resultType);
}

// For lists without pages. A count below 1 is sent as 1 and an empty country as "us", so a count
// of 0 for opening movies gives "limit=1&country=us".
QString RottenTomatoesService::getCountedList(const QString &path, const QString &countKey, int count,
                                              const QString &country, const QString &linkTemplate,
                                              const QString &resultType)
{
    return send(_baseUrl + path,
                {{countKey, number(std::max(count, 1))},
                 {u"country"_s, reviewsapi::URLEncoding::encode(countryOrUs(country))}},
                linkTemplate, resultType);
}

// --- one movie --------------------------------------------------------------------------------

QString RottenTomatoesService::getMovieByUrl(const QString &url)
{
    // An empty query leaves the address as it was given, so that same text is what gets returned
    // and reported.
    return getMovieResource(url, {}, MOVIE_INFO_TEMPLATE, RottenTomatoesResultEvent::MOVIE_INFO_RESULT);
}

QString RottenTomatoesService::getMovieById(const QString &id)
{
    // A refused id travels on as an empty address. The key is thus still checked first, and the
    // fault comes from getMovieResource(), in one place for both forms.
    return getMovieByUrl(movieAddress(id, u".json"_s));
}

QString RottenTomatoesService::getMovieCastByUrl(const QString &url)
{
    return getMovieResource(url, {}, MOVIE_CAST_TEMPLATE, RottenTomatoesResultEvent::MOVIE_CAST_RESULT);
}

QString RottenTomatoesService::getMovieCastById(const QString &id)
{
    return getMovieCastByUrl(movieAddress(id, u"/cast.json"_s));
}

QString RottenTomatoesService::getMovieClipsByUrl(const QString &url)
{
    return getMovieResource(url, {}, MOVIE_CLIPS_TEMPLATE, RottenTomatoesResultEvent::MOVIE_CLIPS_RESULT);
}

QString RottenTomatoesService::getMovieClipsById(const QString &id)
{
    return getMovieClipsByUrl(movieAddress(id, u"/clips.json"_s));
}

QString RottenTomatoesService::getMovieSimilarsByUrl(const QString &url)
{
    return getMovieResource(url, {}, MOVIE_SIMILARS_TEMPLATE, RottenTomatoesResultEvent::MOVIE_SIMILARS_RESULT);
}

QString RottenTomatoesService::getMovieSimilarsById(const QString &id)
{
    return getMovieSimilarsByUrl(movieAddress(id, u"/similar.json"_s));
}

QString RottenTomatoesService::getMovieReviewByUrl(const QString &url, const QString &reviewType, int resultsPerPage,
                                                   int page, const QString &country)
{
    // Anything but exactly "all" or "dvd" counts as "top_critic", an empty text or "ALL" included.
    // The value is then one of three plain words and needs no encoding.
    const QString type = reviewType == u"all" || reviewType == u"dvd" ? reviewType : u"top_critic"_s;
    // Unlike in the lists, the numbers and the country go out as given: there is no lower limit
    // and no fallback to "us".
    return getMovieResource(url,
                            {{u"review_type"_s, type},
                             {u"page_limit"_s, number(resultsPerPage)},
                             {u"page"_s, number(page)},
                             {u"country"_s, reviewsapi::URLEncoding::encode(country)}},
                            MOVIE_REVIEWS_TEMPLATE, RottenTomatoesResultEvent::MOVIE_REVIEWS_RESULT);
}

QString RottenTomatoesService::getMovieReviewById(const QString &id, const QString &reviewType, int resultsPerPage,
                                                  int page, const QString &country)
{
    return getMovieReviewByUrl(movieAddress(id, u"/reviews.json"_s), reviewType, resultsPerPage, page, country);
}

// An id that is not letters and digits gives no address, which the ...ByUrl form refuses.
QString RottenTomatoesService::movieAddress(const QString &id, const QString &ending)
{
    // The id "a12" with the ending "/cast.json" gives the base address followed by
    // "/movies/a12/cast.json".
    return isPlainId(id) ? _baseUrl + u"/movies/"_s + id + ending : QString();
}

// Common end of the one-movie operations. The address may come from a caller, and send() would add
// the key to it, so it has to lie under the base address before anything is sent.
QString RottenTomatoesService::getMovieResource(const QString &url, const QList<Query> &query,
                                                const QString &linkTemplate, const QString &resultType)
{
    if (!checkForKey())
        return {};
    if (!isUnderBase(url)) {
        fail(ServiceFault(UnknownCode, u"Unknown Error"_s, u"Unknown Response"_s), std::nullopt, {});
        return {};
    }
    return send(url, query, linkTemplate, resultType);
}

// Compares first as text, then as parsed addresses, because a matching prefix alone does not show
// where the path leads. The path is searched for "/." after decoding, so "/%2e%2e/" is refused
// just as "/../" is, and so is any path part that begins with a dot.
bool RottenTomatoesService::isUnderBase(const QString &url) const
{
    // The added slash keeps out neighbours that merely begin alike: with a base ending in "/api",
    // "/api/movies/1.json" passes and "/apiary/1.json" does not.
    if (url.isEmpty() || !url.startsWith(_baseUrl + u'/'))
        return false;
    // Strict parsing makes a malformed address invalid instead of repairing it. The base is parsed
    // the same way, so that scheme, host and port are compared in the same form.
    const QUrl address = QUrl::fromEncoded(url.toUtf8(), QUrl::StrictMode);
    const QUrl base = QUrl::fromEncoded(_baseUrl.toUtf8(), QUrl::StrictMode);
    // No query to splice the key into, no fragment, no dot segments to climb out of the base.
    return address.isValid() && !address.hasQuery() && !address.hasFragment() && address.userInfo().isEmpty()
        && address.scheme() == base.scheme() && address.host() == base.host() && address.port() == base.port()
        && address.adjusted(QUrl::NormalizePathSegments) == address
        && !address.path(QUrl::FullyDecoded).contains(u"/."_s);
}

// --- requests ---------------------------------------------------------------------------------

bool RottenTomatoesService::checkForKey()
{
    if (!apikey.isEmpty())
        return true;
    // The fault is dispatched before this returns, so callers only have to return an empty text
    // and must not report again. Nothing was sent, hence the empty request address.
    fail(ServiceFault(u"API Fault"_s, u"API Key Missing"_s, u"You need to set the api key prior to making this call."_s),
         std::nullopt, {});
    return false;
}

// Values must arrive encoded, since they are joined as they are, and the key too is inserted
// unchanged. The resource must have no query of its own, because "?apikey=" is appended to it.
QString RottenTomatoesService::send(const QString &resource, const QList<Query> &query, const QString &linkTemplate,
                                    const QString &resultType)
{
    // The list operations do no check of their own and rely on this one.
    if (!checkForKey())
        return {};
    QString rest;
    for (const Query &item : query)
        rest += u'&' + item.key + u'=' + item.value;
    RottenTomatoesLoader *loader = takeLoader();
    loader->url = resource + u"?apikey="_s + apikey + rest;
    // The same address without the key, for return values and events. With rest
    // "&page_limit=16&page=1", mid(1) drops the leading "&" and "?page_limit=16&page=1" follows
    // the resource.
    loader->requestUrl = rest.isEmpty() ? resource : resource + u'?' + rest.mid(1);
    // Stored with the base in front, the form in which the site's own link_template is compared;
    // onComplete() cuts the base off again.
    loader->type = _baseUrl + linkTemplate;
    loader->returnType = resultType;
    // The load comes after the fields are set, because the signal handlers read them from the
    // loader.
    loader->loader->load(QUrl::fromEncoded(loader->url.toUtf8(), QUrl::StrictMode));
    return loader->requestUrl;
}

// The pool grows only when no loader is free, so it ends up as large as the highest number of
// requests in flight at once. The caller must fill in the request's fields, which may still be
// those of an earlier request.
RottenTomatoesLoader *RottenTomatoesService::takeLoader()
{
    RottenTomatoesLoader *loader = nullptr;
    if (_freeLoaders.isEmpty()) {
        // The lambdas below keep the bare pointer. It stays valid when the vector grows, because
        // the vector holds unique_ptrs and the loaders themselves do not move.
        _loaders.push_back(std::make_unique<RottenTomatoesLoader>(_loaderFactory(this)));
        loader = _loaders.back().get();
        TextLoader *text = loader->loader;
        // Connected once, when the loader is made; connecting again on reuse would handle each
        // answer several times. The status is kept on the loader until the request's closing
        // signal reads it.
        connect(text, &TextLoader::status, this, [loader](int status) { loader->httpStatus = status; });
        connect(text, &TextLoader::complete, this, [this, loader](const QString &body) { onComplete(loader, body); });
        connect(text, &TextLoader::ioError, this,
                [this, loader](const QString &error, int) { onIoError(loader, error); });
        connect(text, &TextLoader::securityError, this,
                [this, loader](const QString &error) { onSecurityError(loader, error); });
    } else {
        loader = _freeLoaders.takeLast();
    }
    // A reused loader starts without the status of its last request.
    loader->httpStatus = 0;
    _loadersInUse.append(loader);
    return loader;
}

// Only a loader found in use becomes free, so a second return of the same one changes nothing and
// cannot lend it to two requests.
void RottenTomatoesService::returnLoader(RottenTomatoesLoader *loader)
{
    if (_loadersInUse.removeOne(loader))
        _freeLoaders.append(loader);
}

// --- answers ----------------------------------------------------------------------------------

void RottenTomatoesService::onComplete(RottenTomatoesLoader *loader, const QString &text)
{
    // Copied before the loader is given back, since the faults below run listeners that may reuse
    // it.
    const int status = loader->httpStatus;
    const QString requestUrl = loader->requestUrl;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    returnLoader(loader);
    // An empty body fails to parse, and valid JSON such as [] is no object; both end as a fault
    // carrying the start of the body.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        fail(ServiceFault(UnknownCode, cut(text), RequestError, status), std::nullopt, requestUrl);
        return;
    }
    const QJsonObject answerObject = document.object();
    // Looked at before the link template, so an answer that reports an error is never turned into
    // a result, whatever else it holds.
    if (const QString message = errorText(answerObject.value(u"error")); !message.isEmpty()) {
        fail(ServiceFault(UnknownCode, cut(message), RequestError, status), std::nullopt, requestUrl);
        return;
    }

    const QString linkTemplate = answerObject.value(u"link_template").toString();
    // Answers named by these endings share one shape, an array "movies", and are read the same
    // way.
    static const QStringList listTemplates = {MOVIE_SEARCH_TEMPLATE,     OPENING_MOVIES_TEMPLATE,
                                              UPCOMING_MOVIES_TEMPLATE,  IN_THEATERS_TEMPLATE,
                                              BOX_OFFICE_TEMPLATE,       UPCOMING_DVDS_TEMPLATE,
                                              NEW_RELEASE_DVDS_TEMPLATE, CURRENT_RELEASE_DVDS_TEMPLATE,
                                              TOP_RENTALS_TEMPLATE};
    // Without a text that starts with the base address the answer counts as unnamed, and what the
    // request expected decides below.
    const bool named = answerObject.value(u"link_template").isString() && linkTemplate.startsWith(_baseUrl);
    const QString ending = named ? linkTemplate.mid(_baseUrl.size()) : QString();
    if (named && listTemplates.contains(ending)) {
        // Using the loader after its return is fine up to here: no event has gone out since, so
        // its fields are still this request's.
        answerList(loader, answerObject, u"movies"_s, false);
        return;
    }
    if (named && ending == MOVIE_REVIEWS_TEMPLATE) {
        answerList(loader, answerObject, u"reviews"_s, true);
        return;
    }

    // What the request asked for, used when the answer names neither a movie list nor reviews.
    // Only four one-movie operations are matched, so a list request whose answer lacks a known
    // link_template ends in the "Unknown Response" fault.
    const QString own = loader->type.mid(_baseUrl.size());
    if (own == MOVIE_INFO_TEMPLATE) {
        std::shared_ptr<MovieVO> movie = ConvertUtil::convertObjectToMovie(answerObject);
        // The address without the key, so the movie can be asked for again through
        // getMovieByUrl().
        movie->selfLink = requestUrl;
        answer(loader, QVariant::fromValue(movie), requestUrl, 1);
    } else if (own == MOVIE_CAST_TEMPLATE) {
        // The total is given as 0 for cast and clips, even when there are entries; listeners must
        // count the list itself.
        answer(loader, optionalList(ConvertUtil::convertArrayToCast(arrayOf(answerObject, u"cast"_s))), requestUrl, 0);
    } else if (own == MOVIE_SIMILARS_TEMPLATE) {
        const QList<std::shared_ptr<MovieVO>> list = movies(answerObject);
        answer(loader, QVariant::fromValue(list), requestUrl, int(list.size()));
    } else if (own == MOVIE_CLIPS_TEMPLATE) {
        answer(loader, optionalList(ConvertUtil::convertArrayToClips(arrayOf(answerObject, u"clips"_s))), requestUrl,
               0);
    } else {
        fail(ServiceFault(UnknownCode, u"Unknown Error"_s, u"Unknown Response"_s, status), std::nullopt, requestUrl);
    }
}

// Reads lists that come in pages, where the total may exceed the entries at hand: 20 reviews with
// "total" 120 report 120.
void RottenTomatoesService::answerList(RottenTomatoesLoader *loader, const QJsonObject &answerObject,
                                       const QString &member, bool reviews)
{
    QVariant result;
    int count = 0;
    if (reviews) {
        QList<std::shared_ptr<ReviewVO>> list;
        for (const QJsonValue &review : answerObject.value(member).toArray())
            list.append(ConvertUtil::convertObjectToReviews(review.toObject()));
        count = int(list.size());
        result = QVariant::fromValue(list);
    } else {
        const QList<std::shared_ptr<MovieVO>> list = movies(answerObject);
        count = int(list.size());
        result = QVariant::fromValue(list);
    }
    const QJsonValue totalValue = answerObject.value(u"total");
    // Through QVariant a total sent as the text "120" is read as well; one that is no number gives
    // 0. Only when the member is absent does the number of entries stand in.
    const int total = answerObject.contains(u"total") ? totalValue.toVariant().toInt() : count;
    const QJsonValue self = answerObject.value(u"links").toObject().value(u"self");
    // The address reported is the answer's own "self" link, empty if it has none; the request's
    // address travels separately.
    answer(loader, result, self.isString() ? self.toString() : QString(), total);
}

void RottenTomatoesService::answer(RottenTomatoesLoader *loader, const QVariant &result, const QString &url, int total)
{
    // Copied: a listener may start a request that takes this loader.
    const QString returnType = loader->returnType;
    const QString requestUrl = loader->requestUrl;
    // Stored before the events, so a listener to LAST_RESULT_CHANGED already reads the new value.
    // The order is then the operation's own event followed by the general RESULT.
    _lastResult = result;
    dispatchEvent(Event(LAST_RESULT_CHANGED));
    if (hasEventListener(returnType))
        dispatchEvent(RottenTomatoesResultEvent(returnType, result, url, total, requestUrl));
    // Asked only now, so a listener added or removed during the first event is taken into account.
    if (hasEventListener(RottenTomatoesResultEvent::RESULT))
        dispatchEvent(RottenTomatoesResultEvent(RottenTomatoesResultEvent::RESULT, result, url, total, requestUrl));
}

void RottenTomatoesService::onIoError(RottenTomatoesLoader *loader, const QString &text)
{
    const int status = loader->httpStatus;
    const QString requestUrl = loader->requestUrl;
    // I/O faults alone name the operation that failed, as base address plus link template; the
    // other faults leave it unset.
    const QString serviceType = loader->type;
    returnLoader(loader);
    fail(ServiceFault(u"IOError"_s, u"I/O Error"_s, text, status), serviceType, requestUrl);
}

void RottenTomatoesService::onSecurityError(RottenTomatoesLoader *loader, const QString &text)
{
    const int status = loader->httpStatus;
    const QString requestUrl = loader->requestUrl;
    returnLoader(loader);
    fail(ServiceFault(u"SecurityError"_s, u"Security Error"_s, text, status), std::nullopt, requestUrl);
}

// Without a listener the fault is dropped silently. A failure leaves lastResult() as it was, so
// that value may belong to an earlier request.
void RottenTomatoesService::fail(const ServiceFault &fault, const std::optional<QString> &serviceType,
                                 const QString &requestUrl)
{
    if (hasEventListener(RottenTomatoesFaultEvent::FAULT))
        dispatchEvent(RottenTomatoesFaultEvent(fault, serviceType, requestUrl));
}
