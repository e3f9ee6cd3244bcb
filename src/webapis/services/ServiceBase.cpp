/*
 * Carries a web service call from its parameter record to a result or fault event, for the service
 * classes derived from it. A derived class settles the record with determineParams, begins with
 * handleServiceLoading, runs its checks and calls createLoader, which signs the request and starts
 * the loader. The answer is parsed, tested for a clock complaint and for an API error, and then
 * given to the virtual formatAndDispatch. A call refused over its timestamp can be repeated once
 * after the server's clock has been measured. Credentials and the clock offset live in the shared
 * ServiceStorage, so they are common to the services, while the loaders, the stored call and the
 * last status belong to the object.
 */
#include "webapis/services/ServiceBase.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Redactor.h"
#include "webapis/events/HttpStatusEvent.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/events/ProgressEvent.h"
#include "webapis/oauth/OAuthRequest.h"
#include "webapis/oauth/OAuthSignatureMethod_HMAC_SHA1.h"
#include "webapis/oauth/URLEncoding.h"
#include "webapis/params/ParamsBase.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/vo/ServiceFault.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <QStringList>

#include <pugixml.hpp>

#include <cmath>
#include <sstream>

using namespace Qt::StringLiterals;

namespace {
const QString kIoError = ServiceFault::IO_ERROR;
const QString kCheckFault = u"fault"_s;
const QString kOAuthError = u"OAuth Error"_s;
const QString kMissingAuthToken = u"Missing Authentication Token, use the Authentication Token Service and requestToken() prior to making this call."_s;
const QString kMissingAccessToken = u"Missing Access Token, use the Access Token Service and getAccessToken() prior to making this call."_s;
// Both the exact text looked for in an answer and the detail of the fault raised when no retry is
// left.
const QString kTimestampInvalid = u"Timestamp Is Invalid"_s;
const QString kInvalidSignature = u"API Fault, Invalid Signature."_s;

// These types get their own sentences for the statuses 201 and 412 in statusText.
bool isQueueType(const QString &type)
{
    return type == u"discQueue" || type == u"instantQueue" || type == u"updateDiscQueue"
        || type == u"updateInstantQueue";
}

QString text(const pugi::xml_node &node)
{
    return NetflixXMLUtilV2::handleStringNode(node);
}

bool hasElementChild(const pugi::xml_node &node)
{
    // Text counts as a child node in pugixml, so a plain test for a first child would also accept
    // an element that holds only text.
    for (const pugi::xml_node &child : node.children()) {
        if (child.type() == pugi::node_element)
            return true;
    }
    return false;
}

QString markup(const pugi::xml_node &node)
{
    std::ostringstream out;
    // Raw format adds no indentation or line breaks to the markup.
    node.print(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
}

QString formBody(const QVariantMap &record)
{
    // QVariantMap runs in key order, so b=2 and a=1 give "a=1&b=2". Keys and values are encoded
    // before joining, so an "&" or "=" inside them cannot split a pair.
    QStringList pairs;
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        pairs.append(URLEncoding::encode(it.key()) + u'=' + URLEncoding::encode(it.value().toString()));
    return pairs.join(u'&');
}

// The address in the form the loader sends it. Parsing rewrites some forms (a "%7E" travels as
// "~", dot segments go, the host is lower-cased, an empty path is "/"), and a signature holds
// only for the bytes that travel. An address that does not parse is left for the origin check.
QString sentForm(const QString &address)
{
    // Strict mode refuses malformed addresses instead of repairing them, so the signed text is not
    // based on a guess.
    QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    if (!url.isValid())
        return address;
    if (url.path().isEmpty())
        url.setPath(u"/"_s);
    // The fragment is removed because it is not part of what an HTTP request sends.
    return QString::fromUtf8(url.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment).toEncoded());
}

ServiceFault addressFault()
{
    return ServiceFault(kCheckFault, u"Address Error"_s,
                        u"The request was not sent: its address is not on the service's host."_s);
}

// A clock answer outside these years is no reading of a clock (0, a negative number, milliseconds)
// and would skew every later signature. Judged by itself: the local clock is what the offset
// corrects, so it cannot be the measure.
constexpr double kEarliestServerTime = 946684800.0;  // 2000-01-01 00:00 UTC, in seconds
constexpr double kLatestServerTime = 4102444800.0;   // 2100-01-01 00:00 UTC

// The lower bound is included and the upper one is not. NaN, which number parsing accepts, fails
// both comparisons and is refused.
bool isPlausibleServerTime(double seconds)
{
    return seconds >= kEarliestServerTime && seconds < kLatestServerTime;
}

const Clock &serviceClock()
{
    return *ServiceEnvironment::current().clock;
}
} // namespace

QString ServiceBase::NETFLIX_BASE_URL()
{
    return ServiceEnvironment::current().configuration.value(Configuration::RestBase);
}

const OAuthSignatureMethod_HMAC_SHA1 &ServiceBase::SIG_METHOD()
{
    // Built at first use and shared by the services; C++ makes the initialisation of a local
    // static thread-safe.
    static const OAuthSignatureMethod_HMAC_SHA1 method;
    return method;
}

ServiceBase::ServiceBase(QObject *parent) : QObject(parent) { }

ServiceBase::~ServiceBase()
{
    // Both loaders are disconnected and cancelled while the members still exist, so no late signal
    // reaches an object that is being destroyed.
    clearLoader();
    cancelClock();
}

ServiceStorage &ServiceBase::storage() const
{
    // Looked up each time: tests replace the process's store between cases.
    return ServiceStorage::getInstance();
}

// --- credential accessors -------------------------------------------------------------------

QString ServiceBase::key() const { return storage().key(); }
// Setters write to the shared store and not to this object, so a value set through one service is
// read by the others as well.
void ServiceBase::setKey(const QString &key) { storage().setKey(key); }
QString ServiceBase::secret() const { return storage().secret(); }
void ServiceBase::setSecret(const QString &secret) { storage().setSecret(secret); }
std::optional<OAuthConsumer> ServiceBase::consumer() const { return storage().consumer(); }
QString ServiceBase::callBackUrl() const { return storage().callBackUrl(); }
void ServiceBase::setCallBackUrl(const QString &url) { storage().setCallBackUrl(url); }
QString ServiceBase::oauthToken() const { return storage().oauthToken(); }
void ServiceBase::setOauthToken(const QString &key) { storage().setOauthToken(key); }
QString ServiceBase::oauthTokenSecret() const { return storage().oauthTokenSecret(); }
void ServiceBase::setOauthTokenSecret(const QString &secret) { storage().setOauthTokenSecret(secret); }
QString ServiceBase::token() const { return storage().token(); }
void ServiceBase::setToken(const QString &key) { storage().setToken(key); }
QString ServiceBase::tokenSecret() const { return storage().tokenSecret(); }
void ServiceBase::setTokenSecret(const QString &secret) { storage().setTokenSecret(secret); }
std::optional<OAuthToken> ServiceBase::accessToken() const { return storage().accessToken(); }
QString ServiceBase::userId() const { return storage().userId(); }
void ServiceBase::setUserId(const QString &userId) { storage().setUserId(userId); }
QString ServiceBase::applicationName() const { return storage().applicationName(); }
void ServiceBase::setApplicationName(const QString &name) { storage().setApplicationName(name); }
QString ServiceBase::loginURL() const { return storage().loginURL(); }
void ServiceBase::setLoginURL(const QString &url) { storage().setLoginURL(url); }
QString ServiceBase::authorizationURL() const { return storage().authorizationURL(); }
void ServiceBase::setAuthorizationURL(const QString &url) { storage().setAuthorizationURL(url); }
KeyValueStore &ServiceBase::lso() const { return storage().lso(); }

// In milliseconds, server time minus local time, as clockComplete works it out. NaN is possible
// and counts as 0 when a request is signed.
double ServiceBase::timeOffset() const { return storage().timeOffset(); }
void ServiceBase::setTimeOffset(double offsetMs) { storage().setTimeOffset(offsetMs); }
bool ServiceBase::autoSaveAuthorization() const { return storage().autoSaveAuthorization(); }
void ServiceBase::setAutoSaveAuthorization(bool on) { storage().setAutoSaveAuthorization(on); }
bool ServiceBase::enableTraceStatements() const { return storage().enableTraceStatements(); }
void ServiceBase::setEnableTraceStatements(bool on) { storage().setEnableTraceStatements(on); }
std::shared_ptr<NetflixUser> ServiceBase::user() const { return storage().user(); }
void ServiceBase::setUser(std::shared_ptr<NetflixUser> user) { storage().setUser(std::move(user)); }

// --- public operations ----------------------------------------------------------------------

void ServiceBase::send(std::shared_ptr<ParamsBase> params)
{
    // Null means the last request again, or a blank record when there has been none. The record is
    // not stored in request here; determineParams does that.
    if (!params)
        params = request ? request : std::make_shared<ParamsBase>();
    // The type set in the record wins over its default type. Derived classes branch on the result,
    // so they call this first.
    _type = params->type().isEmpty() ? params->defaultType() : params->type();
}

void ServiceBase::setConsumerKey(const QString &key, const QString &secret)
{
    // Compares before writing, so setting the same key or secret again does not reach the store's
    // setters.
    if (key != storage().key())
        storage().setKey(key);
    if (secret != storage().secret())
        storage().setSecret(secret);
}

void ServiceBase::logout()
{
    storage().logout();
}

void ServiceBase::getResourceById(const QString &url, std::shared_ptr<ParamsBase> params)
{
    auto record = determineParams(params ? std::move(params) : std::make_shared<ParamsBase>(), RESOURCE_BY_ID);
    // Named with its class on purpose: a derived override would run its own checks and start its
    // own load for this address.
    ServiceBase::handleServiceLoading(url, record);
    if (!checkForAccessToken())
        return;
    // Uses completeHandler because the resource may be of any kind: the answer is passed on as XML
    // and not given to formatAndDispatch.
    createLoader(url, record, [this](const QByteArray &body) { completeHandler(body); });
}

// --- the call ---------------------------------------------------------------------------------

std::shared_ptr<ParamsBase> ServiceBase::determineParams(std::shared_ptr<ParamsBase> params, const QString &type)
{
    // A given record replaces the stored one; null keeps the stored one, and a blank record is
    // made if there is none. The result is therefore not null.
    if (params)
        request = std::move(params);
    else if (!request)
        request = std::make_shared<ParamsBase>();
    // An empty type leaves the type of the call before in place.
    if (!type.isEmpty())
        _type = type;
    return request;
}

void ServiceBase::cancel()
{
    clearLoader();
    cancelClock();
    // Without the stored call reRunLast does nothing, so a cancelled request cannot be sent again.
    _storedCall.reset();
}

void ServiceBase::beginCall()
{
    // A measurement still under way would rerun the stored call, whose answer would then be
    // read as this call's.
    cancel();
    // Cleared so that a fault from a failed check does not carry the address and parameters of an
    // earlier call.
    _currentAddress.clear();
    _currentRecord.clear();
}

void ServiceBase::handleServiceLoading(const QString &, std::shared_ptr<ParamsBase> params)
{
    // Cancelled before the checks: a call whose check fails must not let the answer of the call
    // before it arrive after its fault.
    beginCall();
    // A type already in the record stays, also when the record is used for another call.
    if (params && params->type().isEmpty())
        params->setType(_type);
}

void ServiceBase::createLoader(const QString &sendQuery, CallParams params, CompletionHandler result,
                               const QString &httpMethod)
{
    // The previous loader goes first, so one object has at most one service request under way.
    clearLoader();
    // A new call gets a fresh clock retry. A repeat does not, or a server that keeps refusing the
    // time would be asked without end.
    if (!_rerunning)
        _clockRetryUsed = false;
    if (!result)
        result = [this](const QByteArray &body) { serviceCompleteHandler(body); };
    // Keeps the unsigned input, so a repeat is signed anew with the offset measured since. The
    // record is held by pointer, so changes made to it in between are sent as well.
    _storedCall = StoredCall{sendQuery, params, result, httpMethod};

    // DELETE and PUT travel as GET, with the intended method named in the "method" parameter.
    const bool viaGet = httpMethod == DELETE_REQUEST_METHOD || httpMethod == PUT_REQUEST_METHOD;
    const QString travelling = viaGet ? GET_REQUEST_METHOD : httpMethod;
    const bool odata = httpMethod == ODATA_REQUEST_METHOD;

    QVariantMap record;
    std::shared_ptr<ParamsBase> typed;
    if (auto *p = std::get_if<std::shared_ptr<ParamsBase>>(&params); p && *p) {
        typed = *p;
        if (travelling == POST_REQUEST_METHOD)
            record = typed->toPostObject();
        else if (httpMethod == PUT_REQUEST_METHOD)
            record = typed->toPutObject();
        else
            record = typed->toObject();
    } else if (auto *plain = std::get_if<QVariantMap>(&params)) {
        record = *plain;
    }
    // Added before signing, so the signature covers it.
    if (viaGet)
        record.insert(u"method"_s, httpMethod);

    QString url;
    // The signed address has to match what is sent. An OData request is not signed, so its address
    // stays as given.
    const QString address = odata ? sendQuery : sentForm(sendQuery);
    if (odata) {
        url = sendQuery + (typed ? typed->toOdataString() : QString());
        _currentRecord = record;
    } else {
        // A missing consumer becomes an empty one and a missing access token stays empty; the
        // callers' checks decide beforehand whether a call may go without them.
        OAuthRequest signing(travelling, address, record, consumer().value_or(OAuthConsumer()), accessToken());
        url = createRequestString(signing);
        // Read after the request string is built, because a POST sends this record as its body.
        _currentRecord = signing.requestParams();
    }
    _currentAddress = sendQuery;
    trace(u"Request: "_s + travelling + u' ' + url);

    // A POST goes to the bare address with the parameters in the body, while a GET uses the
    // address that createRequestString returned and an empty body.
    const bool post = travelling == POST_REQUEST_METHOD;
    startLoad(post ? address : url, post ? Loader::Method::Post : Loader::Method::Get,
              post ? formBody(_currentRecord).toLatin1() : QByteArray(), !odata, result,
              [this](const QString &text, int status, const QString &detail) { faultHandler(text, status, detail); },
              viaGet);
}

QString ServiceBase::createRequestString(OAuthRequest &request) const
{
    const double offset = timeOffset();
    // An unmeasured offset (NaN) is passed as 0, which leaves the local time uncorrected.
    // Otherwise it is rounded to whole milliseconds, so 1499.6 becomes 1500.
    return request.buildRequest(SIG_METHOD(), std::isnan(offset) ? 0 : qint64(std::llround(offset)), serviceClock());
}

bool ServiceBase::isOnApiOrigin(const QUrl &url) const
{
    const QUrl base = QUrl::fromEncoded(NETFLIX_BASE_URL().toUtf8(), QUrl::StrictMode);
    // Fills in the port a URL leaves out, so https without a port equals https with port 443. A
    // different scheme, host or port is another origin, and an unreadable address on either side
    // counts as no match.
    const auto defaultPort = [](const QUrl &u) { return u.scheme() == u"https" ? 443 : 80; };
    return base.isValid() && url.isValid() && url.scheme() == base.scheme() && url.host() == base.host()
        && url.port(defaultPort(url)) == base.port(defaultPort(base));
}

// Returns false after dispatching a fault when the address is unusable, and true once the loader
// is started; the outcome then comes through the callbacks. Unsigned requests may go to another
// host.
bool ServiceBase::startLoad(const QString &url, Loader::Method method, const QByteArray &formBody,
                            bool signedRequest, std::function<void(const QByteArray &)> onComplete,
                            std::function<void(const QString &, int, const QString &)> onIoError, bool edit)
{
    clearLoader();
    const QUrl target = QUrl::fromEncoded(url.toUtf8(), QUrl::StrictMode);
    if (!target.isValid() || (signedRequest && !isOnApiOrigin(target))) {
        // An address taken from an answer must not carry our signature to another host.
        dispatchFault(addressFault());
        return false;
    }
    Loader *loader = ServiceEnvironment::current().loaderFactory->createLoader(this);
    // Kept before load is called, so that clearLoader can reach the loader from then on.
    _loader = loader;
    // The connections name this object as receiver, which lets clearLoader cut them together with
    // one disconnect.
    connect(loader, &Loader::status, this, [this](int status) { httpStatusHandler(status); });
    connect(loader, &Loader::progress, this, [this](qint64 r, qint64 t) { progressHandler(r, t); });
    connect(loader, &Loader::securityError, this, [this](const QString &text) { securityErrorHandler(text); });
    connect(loader, &Loader::complete, this, [onComplete = std::move(onComplete)](const QByteArray &body) {
        onComplete(body);
    });
    connect(loader, &Loader::ioError, this, [onIoError = std::move(onIoError)](const QString &text, int status,
                                                                  const QString &detail) {
        onIoError(text, status, detail);
    });
    // Started last, after the signals are connected, so no notice is missed.
    loader->load(Loader::Request{target, method, formBody, edit});
    return true;
}

void ServiceBase::clearLoader()
{
    if (_loader) {
        Loader *loader = _loader;
        // The member is emptied before anything else, so a nested call finds no loader to clear a
        // second time.
        _loader = nullptr;
        // Disconnected before cancel, so a signal raised by cancelling is not taken for the end of
        // a call.
        disconnect(loader, nullptr, this, nullptr);
        loader->cancel();
        // Deleted later because this often runs inside one of the loader's own signals.
        loader->deleteLater();
    }
    // The status goes with the loader, so handlers that still need it copy it before they call
    // this.
    _httpStatusResponse.reset();
    _httpStatus = 0;
}

void ServiceBase::reRunLast()
{
    if (!_storedCall)
        return;
    // A copy, because createLoader assigns a new value to _storedCall while it works with these
    // arguments.
    const StoredCall call = *_storedCall;
    // Tells createLoader to leave the used clock retry as it is; it is reset right after the call
    // so that the next new call is not taken for a repeat.
    _rerunning = true;
    createLoader(call.address, call.params, call.handler, call.method);
    _rerunning = false;
}

// --- answers ----------------------------------------------------------------------------------

ServiceBase::Answer ServiceBase::parseAnswer(const QByteArray &body)
{
    auto document = std::make_shared<pugi::xml_document>();
    // Read as a fragment, so that text beside the root is kept and can be refused: the parser
    // otherwise drops it, and takes a second root without a word.
    if (!document->load_buffer(body.constData(), size_t(body.size()), pugi::parse_default | pugi::parse_fragment))
        return nullptr;
    int roots = 0;
    for (const pugi::xml_node &node : document->children()) {
        if (node.type() == pugi::node_element)
            ++roots;
        else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            return nullptr; // only blanks are kept out of the tree, and they stay legal
    }
    // An empty body has no root and is refused here, as are two roots side by side.
    if (roots != 1)
        return nullptr;
    return document;
}

bool ServiceBase::isTimestampInvalid(const QByteArray &body, const pugi::xml_document *answer)
{
    // Only a short body can be the bare text: a queue answer of megabytes is not turned into text
    // to be compared. Space of any kind around the text still counts, up to the bound.
    constexpr qsizetype ShortBody = 1024;
    // This first trim is a view on the bytes and copies nothing, so the length is tested before a
    // string is made. The second trim also removes Unicode spaces.
    const QByteArrayView bare = QByteArrayView(body).trimmed();
    if (bare.size() <= ShortBody && QString::fromUtf8(bare).trimmed() == kTimestampInvalid)
        return true;
    if (!answer)
        return false;
    const pugi::xml_node root = answer->document_element();
    // The same words inside a nested element do not count: the root must hold nothing but this
    // text.
    return !hasElementChild(root) && text(root).trimmed() == kTimestampInvalid;
}

// Returns true when a fault was dispatched, and the caller must then stop, since the call has had
// its answer.
bool ServiceBase::dispatchApiError(const pugi::xml_document &answer)
{
    const pugi::xml_node root = answer.document_element();
    // The service sends an Error root as well as an Error inside another root; both are faults.
    const pugi::xml_node error = QLatin1StringView(root.name()) == "Error"_L1 ? root : root.child("Error");
    if (!error)
        return false;
    // An error with child elements is kept as markup so its parts are not lost; one with text
    // gives that text. The detail comes from a Message child and has no text when there is none.
    const QString string = hasElementChild(error) ? markup(error) : text(error);
    dispatchFault(ServiceFault(NetflixFaultEvent::API_RESPONSE, string, text(error.child("Message"))));
    return true;
}

void ServiceBase::dispatchMalformedAnswer()
{
    dispatchFault(ServiceFault(kCheckFault, ServiceFault::ANSWER_ERROR, u"The service's answer could not be read."_s));
}

void ServiceBase::dispatchTimestampFault()
{
    dispatchFault(ServiceFault(kCheckFault, u"Server Time Error"_s, kTimestampInvalid));
}

// True means the answer is dealt with, either by a clock measurement that will run again or by a
// fault, and the caller must return. False means it was no clock complaint.
bool ServiceBase::retryAfterTimestampInvalid(const QByteArray &body, const pugi::xml_document *answer,
                                             std::function<void()> again)
{
    if (!isTimestampInvalid(body, answer))
        return false;
    if (!clockRetryAvailable()) {
        dispatchTimestampFault();
        return true;
    }
    // Marked as used before the measurement starts, so the repeated request finds no retry left
    // and ends in a fault if it is refused again.
    useClockRetry();
    getServerTimeOffset(std::move(again));
    return true;
}

// A 401 is taken for a clock problem only while no offset has been measured; with one stored, the
// refusal has another cause and is reported. False leaves the fault to the caller.
bool ServiceBase::retryAfterUnauthorized(int status, std::function<void()> again)
{
    if (status != 401 || storage().hasTimeOffset() || !clockRetryAvailable())
        return false;
    useClockRetry();
    getServerTimeOffset(std::move(again));
    return true;
}

void ServiceBase::serviceCompleteHandler(const QByteArray &body)
{
    const Answer answer = parseAnswer(body);
    clearLoader();
    // Comes before the null check, because the bare complaint is not XML and has no parsed answer.
    if (retryAfterTimestampInvalid(body, answer.get(), [this] { reRunLast(); }))
        return;
    if (!answer) {
        dispatchMalformedAnswer();
        return;
    }
    if (dispatchApiError(*answer))
        return;
    // Reached with a readable answer that holds no error, so overrides can use the pointer without
    // testing it.
    formatAndDispatch(answer);
}

void ServiceBase::completeHandler(const QByteArray &body)
{
    // Handles the answer of getResourceById. There is no clock retry on this path, and the result
    // event carries an empty value with the XML as its content.
    const Answer answer = parseAnswer(body);
    clearLoader();
    if (!answer)
        dispatchMalformedAnswer();
    else if (!dispatchApiError(*answer))
        dispatchResult(QVariant(), RESOURCE_BY_ID, answer);
}

// Overrides call this first, so the paging numbers are in place when their result event goes out.
// A missing or non-numeric element gives 0.
void ServiceBase::formatAndDispatch(const Answer &answer)
{
    const pugi::xml_node root = answer->document_element();
    const auto number = [&root](const char *name) { return text(root.child(name)).trimmed().toInt(); };
    _numberOfResults = number("number_of_results");
    _currentIndex = number("start_index");
    _resultsPerPage = number("results_per_page");
    // clearLoader has dropped the text for the HTTP status by now, and the answer's own message
    // takes its place in the result event.
    _httpStatusResponse = text(root.child("message"));
}

void ServiceBase::setLastNetflixResult(const QVariant &result)
{
    // Stored whether or not anyone listens; the event only announces the change.
    _lastResult = result;
    if (hasEventListener(LAST_RESULT_CHANGED))
        dispatchEvent(Event(LAST_RESULT_CHANGED));
}

void ServiceBase::dispatchResult(const QVariant &result, const QString &type, const Answer &answer)
{
    // The type names the event, so "atHome" is announced as "atHomeResult". Without a listener no
    // event object is built.
    const QString eventType = type + u"Result"_s;
    if (hasEventListener(eventType))
        dispatchEvent(NetflixResultEvent(eventType, result, answer, _currentAddress, _currentRecord,
                                         _httpStatusResponse.value_or(QString())));
}

void ServiceBase::dispatchFault(const ServiceFault &fault)
{
    // Traced before the listener test, so a fault nobody listens for still shows up in the trace.
    trace(u"Fault:\n"_s + fault.toString());
    if (hasEventListener(NetflixFaultEvent::FAULT))
        dispatchEvent(NetflixFaultEvent(NetflixFaultEvent::FAULT, fault, _currentAddress, _currentRecord, _type));
}

void ServiceBase::trace(const QString &text) const
{
    if (enableTraceStatements())
        qCDebug(lcApiTrace).noquote() << Redactor::redact(text);
}

// --- loader notices ---------------------------------------------------------------------------

QString ServiceBase::statusText(int status) const
{
    // The sentence shown to the user for a status. An unlisted status gives a null string, which
    // httpStatusHandler stores as no text, and the loader's own words are used instead.
    switch (status) {
    case 200: return u"The resource's representation is returned in the response."_s;
    case 201: return isQueueType(_type) ? u"Only some titles in series or disc set were added."_s : u"Resource created"_s;
    case 304: return u"Resource not modified"_s;
    case 400: return u"Invalid OAuth Security Token"_s;
    case 401: return kInvalidSignature;
    case 403: return u"Invalid feed token"_s;
    case 404: return u"Resource not found"_s;
    case 412: return isQueueType(_type) ? u"Title already in queue"_s : u"Precondition failed. Resource has been modified."_s;
    case 422: return u"Title has already been rated"_s;
    case 500: return u"Internal error"_s;
    default: return QString();
    }
}

void ServiceBase::httpStatusHandler(int status)
{
    if (hasEventListener(HttpStatusEvent::HTTP_STATUS))
        dispatchEvent(HttpStatusEvent(HttpStatusEvent::HTTP_STATUS, status));
    // Kept until clearLoader, because the I/O error that may follow is judged and worded by it.
    _httpStatus = status;
    const QString text = statusText(status);
    _httpStatusResponse = text.isNull() ? std::nullopt : std::optional<QString>(text);
}

void ServiceBase::progressHandler(qint64 received, qint64 total)
{
    trace(u"Progress: "_s + QString::number(received) + u" of "_s + QString::number(total));
    if (hasEventListener(ProgressEvent::PROGRESS))
        dispatchEvent(ProgressEvent(ProgressEvent::PROGRESS, received, total));
}

void ServiceBase::faultHandler(const QString &text, int status, const QString &detail)
{
    trace(u"I/O error: "_s + detail + u" (status "_s + QString::number(status) + u')');
    // Copied before clearLoader resets both. A 404 thus reaches the user as "Resource not found"
    // and not as the loader's text.
    const std::optional<QString> statusResponse = _httpStatusResponse;
    const int httpStatus = _httpStatus;
    clearLoader();
    // A 401 may lead to a clock measurement and a repeat; the fault is then held back, and the
    // repeat decides the outcome.
    if (retryAfterUnauthorized(httpStatus, [this] { reRunLast(); }))
        return;
    dispatchFault(ServiceFault(kIoError, u"IO Service Error: "_s + _type + u" Error"_s,
                               statusResponse.value_or(text), detail, httpStatus));
}

void ServiceBase::securityErrorHandler(const QString &text)
{
    trace(u"Security error: "_s + text);
    // Saved before clearLoader resets it. There is no clock retry here: a security error ends the
    // call.
    const int httpStatus = _httpStatus;
    clearLoader();
    dispatchFault(ServiceFault(NetflixFaultEvent::SECURITY_ERROR, u"Security Service Error: "_s + _type + u" Error"_s,
                               text, text, httpStatus));
}

// --- clock --------------------------------------------------------------------------------------

void ServiceBase::cancelClock()
{
    // Works like clearLoader for the clock request, but leaves the saved status alone, which
    // belongs to both kinds of load.
    if (_clockLoader) {
        Loader *loader = _clockLoader;
        _clockLoader = nullptr;
        disconnect(loader, nullptr, this, nullptr);
        loader->cancel();
        loader->deleteLater();
    }
}

// Asks the server for its time and runs the given function once the answer has been read. A
// measurement already under way is dropped together with its function.
void ServiceBase::getServerTimeOffset(std::function<void()> then)
{
    cancelClock();
    // The path is appended without a slash, so the configured base address has to end with one.
    OAuthRequest signing(GET_REQUEST_METHOD, NETFLIX_BASE_URL() + u"oauth/clock/time"_s, {},
                         consumer().value_or(OAuthConsumer()), accessToken());
    const QString url = createRequestString(signing);
    trace(u"Request: GET "_s + url);

    Loader *loader = ServiceEnvironment::current().loaderFactory->createLoader(this);
    // Held apart from the service loader, so clearing one does not stop the other.
    _clockLoader = loader;
    // Uses the shared status handler, so that clockFault can word its fault by the status.
    connect(loader, &Loader::status, this, [this](int status) { httpStatusHandler(status); });
    connect(loader, &Loader::complete, this, [this, then = std::move(then)](const QByteArray &body) {
        clockComplete(body, then);
    });
    connect(loader, &Loader::ioError, this, [this](const QString &text, int status, const QString &detail) {
        clockFault(text, status, detail);
    });
    // A security error carries no status, so 0 is passed and the text also serves as the detail.
    connect(loader, &Loader::securityError, this, [this](const QString &text) { clockFault(text, 0, text); });
    loader->load(Loader::Request{QUrl::fromEncoded(url.toUtf8(), QUrl::StrictMode)});
}

void ServiceBase::clockComplete(const QByteArray &body, const std::function<void()> &then)
{
    const std::function<void()> next = then; // cancelClock drops the connection that holds then
    const Answer answer = parseAnswer(body);
    cancelClock();
    bool ok = false;
    // An unreadable answer leaves ok false, so the 0.0 is not used as a time.
    const double seconds = answer ? text(answer->document_element()).trimmed().toDouble(&ok) : 0.0;
    if (ok && isPlausibleServerTime(seconds)) {
        // An answer of 1700000000.5 seconds becomes 1700000000500 ms. With the local clock at
        // 1699999999000 ms the stored offset is 1500.
        const double serverMs = std::floor(seconds * 1000.0);
        storage().setTimeOffset(serverMs - double(serviceClock().nowMs()));
        setLastNetflixResult(QVariantMap{{u"time"_s, serverMs}});
        if (hasEventListener(NetflixResultEvent::SERVER_TIME_COMPLETE))
            dispatchEvent(NetflixResultEvent(NetflixResultEvent::SERVER_TIME_COMPLETE, serverMs, answer,
                                             _currentAddress, _currentRecord));
    } else {
        qCWarning(lcApi) << "The server's clock answered no plausible time; the offset stays unmeasured";
    }
    // Runs even when no plausible time came. The repeat then uses the old offset, and since its
    // retry is spent, a second refusal ends in a fault.
    if (next)
        next();
}

// The function waiting for the measurement is not run, so this fault is how the waiting call ends.
void ServiceBase::clockFault(const QString &text, int status, const QString &detail)
{
    trace(u"Clock I/O error: "_s + detail);
    const std::optional<QString> statusResponse = _httpStatusResponse;
    cancelClock();
    // As for any other request the user reads the sentence for the status, not the loader's words.
    dispatchFault(ServiceFault(kIoError, u"Server Time Error"_s, statusResponse.value_or(text), detail, status));
}

// --- checks -------------------------------------------------------------------------------------

namespace {
// Faults of the checks carry no HTTP answer, so the status is 0.
ServiceFault checkFault(const QString &string, const QString &detail)
{
    return ServiceFault(kCheckFault, string, detail, std::nullopt, 0);
}
} // namespace

// Like the other checks it dispatches the fault itself, so on false the caller just returns and
// adds no second fault.
bool ServiceBase::checkForConsumerKey()
{
    if (consumer())
        return true;
    dispatchFault(checkFault(kOAuthError, kMissingAuthToken));
    return false;
}

bool ServiceBase::checkForAuthToken()
{
    // The narrower check goes first and reports its own fault, so a missing consumer gives one
    // event and not two.
    if (!checkForConsumerKey())
        return false;
    if (!oauthToken().isEmpty() && !oauthTokenSecret().isEmpty())
        return true;
    dispatchFault(checkFault(kOAuthError, kMissingAuthToken));
    return false;
}

bool ServiceBase::checkForAccessToken()
{
    // The access token and the subscriber id, not the request token: after a restart only the
    // former are restored, and they are what signs the call.
    if (!checkForConsumerKey())
        return false;
    if (accessToken() && !userId().isEmpty())
        return true;
    dispatchFault(checkFault(kOAuthError, kMissingAccessToken));
    return false;
}

bool ServiceBase::checkForUser()
{
    // Tests only that a subscriber record is stored, not that its links are filled;
    // checkForApiOrigin catches an empty link.
    if (user())
        return true;
    dispatchFault(checkFault(u"User Error"_s,
                             u"Missing Netflix User, use the User Service and getUserInfo() prior to making this call."_s));
    return false;
}

bool ServiceBase::checkForDiscETag()
{
    if (!checkForUser())
        return false;
    // The tag has to be left in the store by an earlier disc queue call; until then the caller's
    // request is refused here.
    if (!storage().lastDiscQueueETag().isEmpty())
        return true;
    dispatchFault(checkFault(u"ETag Error"_s,
                             u"Missing Netflix Etag, use the Queue Service and discQueueService() prior to making this call."_s));
    return false;
}

// Lets a derived class refuse an address before it is signed, whereas startLoad tests the finished
// one just before it is sent. An empty address is not valid and fails.
bool ServiceBase::checkForApiOrigin(const QString &address)
{
    const QUrl target = QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode);
    if (target.isValid() && isOnApiOrigin(target))
        return true;
    dispatchFault(addressFault());
    return false;
}

bool ServiceBase::checkForInstantETag()
{
    if (!checkForUser())
        return false;
    // The disc and the instant queue keep separate tags, so having loaded the one queue does not
    // satisfy the check for the other.
    if (!storage().lastInstantQueueETag().isEmpty())
        return true;
    dispatchFault(checkFault(u"ETag Error"_s,
                             u"Missing Netflix Etag, use the Queue Service and instantQueueService() prior to making this call."_s));
    return false;
}
