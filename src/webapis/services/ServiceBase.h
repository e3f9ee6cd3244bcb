#pragma once

#include "framework/EventDispatcher.h"
#include "platform/Loader.h"
#include "webapis/oauth/OAuthConsumer.h"
#include "webapis/oauth/OAuthToken.h"
#include "webapis/vo/NetflixUser.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace pugi { class xml_document; }

class KeyValueStore;
class OAuthRequest;
class OAuthSignatureMethod_HMAC_SHA1;
class ParamsBase;
class ServiceFault;
class ServiceStorage;

// The base of every service object of the API client. One request in flight: a new call cancels
// the one before, whose answer is then never delivered. Signed requests go only to the origin of
// the configured REST base. Results and faults are dispatched on the object, and only when a
// listener for their type is registered. One clock measurement and one rerun per call when the
// service finds the timestamp wrong.
//
// A service derives from it, overrides send (to start its typed call), handleServiceLoading (call
// the base first, then its checks, then createLoader with the address and method of its type)
// and formatAndDispatch (call the base, build the result, setLastNetflixResult, dispatchResult).
class ServiceBase : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString GET_REQUEST_METHOD = QStringLiteral("GET");
    static inline const QString POST_REQUEST_METHOD = QStringLiteral("POST");
    static inline const QString PUT_REQUEST_METHOD = QStringLiteral("PUT");       // travels as GET
    static inline const QString DELETE_REQUEST_METHOD = QStringLiteral("delete"); // travels as GET
    static inline const QString ODATA_REQUEST_METHOD = QStringLiteral("odata");   // unsigned GET
    static inline const QString LAST_RESULT_CHANGED = QStringLiteral("lastResultChanged");
    static inline const QString RESOURCE_BY_ID = QStringLiteral("resourceById");

    // The configured REST base, ending in "/".
    static QString NETFLIX_BASE_URL();
    static const OAuthSignatureMethod_HMAC_SHA1 &SIG_METHOD();

    explicit ServiceBase(QObject *parent = nullptr);
    ~ServiceBase() override;

    // The record of the current call.
    std::shared_ptr<ParamsBase> request;

    const QString &type() const { return _type; }
    int numberOfResults() const { return _numberOfResults; }
    void setNumberOfResults(int n) { _numberOfResults = n; }
    int currentIndex() const { return _currentIndex; }
    void setCurrentIndex(int index) { _currentIndex = index; }
    int resultsPerPage() const { return _resultsPerPage; }
    void setResultsPerPage(int n) { _resultsPerPage = n; }
    const QVariant &lastResult() const { return _lastResult; }
    int httpStatus() const { return _httpStatus; }
    void setHttpStatus(int status) { _httpStatus = status; }
    const std::optional<QString> &httpStatusResponse() const { return _httpStatusResponse; }
    void setHttpStatusResponse(const std::optional<QString> &text) { _httpStatusResponse = text; }
    const std::optional<QString> &lastHttpStatusResponse() const { return _httpStatusResponse; }
    Loader *urlLoader() const { return _loader; }

    // Sets the type from the record (or its default type); a service then starts that call.
    virtual void send(std::shared_ptr<ParamsBase> params = nullptr);
    void setConsumerKey(const QString &key, const QString &secret);
    void logout();
    void getResourceById(const QString &url, std::shared_ptr<ParamsBase> params = nullptr);
    // Drops the request in flight, a clock measurement under way and the call it would rerun; the
    // call then reports neither a result nor a fault. A service whose call has a second request
    // ends that one too.
    virtual void cancel();

    double timeOffset() const;
    void setTimeOffset(double offsetMs);
    bool autoSaveAuthorization() const;
    void setAutoSaveAuthorization(bool on);
    bool enableTraceStatements() const;
    void setEnableTraceStatements(bool on);
    std::shared_ptr<NetflixUser> user() const;
    void setUser(std::shared_ptr<NetflixUser> user);

protected:
    using CompletionHandler = std::function<void(const QByteArray &body)>;
    using CallParams = std::variant<std::monostate, std::shared_ptr<ParamsBase>, QVariantMap>;
    using Answer = std::shared_ptr<const pugi::xml_document>;

    ServiceStorage &storage() const;

    QString key() const;
    void setKey(const QString &key);
    QString secret() const;
    void setSecret(const QString &secret);
    std::optional<OAuthConsumer> consumer() const;
    QString callBackUrl() const;
    void setCallBackUrl(const QString &url);
    QString oauthToken() const;
    void setOauthToken(const QString &key);
    QString oauthTokenSecret() const;
    void setOauthTokenSecret(const QString &secret);
    QString token() const;
    void setToken(const QString &key);
    QString tokenSecret() const;
    void setTokenSecret(const QString &secret);
    std::optional<OAuthToken> accessToken() const;
    QString userId() const;
    void setUserId(const QString &userId);
    QString applicationName() const;
    void setApplicationName(const QString &name);
    QString loginURL() const;
    void setLoginURL(const QString &url);
    QString authorizationURL() const;
    void setAuthorizationURL(const QString &url);
    KeyValueStore &lso() const;

    // Starts a call: cancels the request in flight, forgets the last request's status, address
    // and record (a check that fails now sent nothing), and fills the record's type.
    virtual void handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params);
    // Reads the paging numbers and the message of an answer that holds no error.
    virtual void formatAndDispatch(const Answer &answer);

    std::shared_ptr<ParamsBase> determineParams(std::shared_ptr<ParamsBase> params, const QString &type = QString());
    // Sends a request; without a handler the answer goes through the shared completion handling
    // (clock retry, error elements, formatAndDispatch).
    void createLoader(const QString &sendQuery, CallParams params, CompletionHandler result = {},
                      const QString &httpMethod = GET_REQUEST_METHOD);
    // The signed URL, with the measured clock offset (0 while none is measured).
    QString createRequestString(OAuthRequest &request) const;
    void dispatchResult(const QVariant &result, const QString &type, const Answer &answer = nullptr);
    void dispatchFault(const ServiceFault &fault);
    void clearLoader();
    // Measures the server's clock; then runs when the answer came (measured or not), never after
    // a failed measurement, which dispatches its fault instead.
    void getServerTimeOffset(std::function<void()> then);
    void reRunLast();

    bool checkForConsumerKey();
    bool checkForAuthToken();
    bool checkForAccessToken();
    bool checkForUser();
    bool checkForDiscETag();
    bool checkForInstantETag();
    // Addresses taken from answers (user links, entry ids) are checked before they are signed.
    bool checkForApiOrigin(const QString &address);

    void httpStatusHandler(int status);
    void faultHandler(const QString &text, int status, const QString &detail);
    void securityErrorHandler(const QString &text);
    void progressHandler(qint64 received, qint64 total);
    // The handler of getResourceById.
    void completeHandler(const QByteArray &body);
    void setLastNetflixResult(const QVariant &result);

    // For the sign-in calls, which drive their own requests: cancel the one in flight, with any
    // clock measurement and its rerun, and start with no status, the call's own record and
    // address forgotten.
    void beginCall();
    // Loads a signed URL (or, for POST, the address with a form body) once it passed the origin
    // check; status, progress and security errors go to the handlers above. Gives false, after
    // dispatching a fault, when the address is refused. An edit (a POST, or a GET that carries
    // its method) goes out at most once.
    bool startLoad(const QString &url, Loader::Method method, const QByteArray &formBody, bool signedRequest,
                   std::function<void(const QByteArray &)> onComplete,
                   std::function<void(const QString &, int, const QString &)> onIoError, bool edit = false);
    // A call may measure the clock once; a second need ends it with a fault.
    bool clockRetryAvailable() const { return !_clockRetryUsed; }
    void useClockRetry() { _clockRetryUsed = true; }
    void resetClockRetry() { _clockRetryUsed = false; }
    void trace(const QString &text) const;
    // Null when the answer is no well-formed XML.
    static Answer parseAnswer(const QByteArray &body);
    void dispatchMalformedAnswer();
    static bool isTimestampInvalid(const QByteArray &body, const pugi::xml_document *answer);
    // True, after dispatching the fault, when the answer is or holds an Error element.
    bool dispatchApiError(const pugi::xml_document &answer);
    void dispatchTimestampFault();
    // True when the service found the timestamp wrong: the clock is measured and again runs, or,
    // with the call's one measurement spent, the timestamp fault is dispatched.
    bool retryAfterTimestampInvalid(const QByteArray &body, const pugi::xml_document *answer,
                                    std::function<void()> again);
    // True when a request signed before any measurement was refused (401): the clock is measured
    // and again runs, once a call.
    bool retryAfterUnauthorized(int status, std::function<void()> again);

private:
    void serviceCompleteHandler(const QByteArray &body);
    void clockComplete(const QByteArray &body, const std::function<void()> &then);
    void clockFault(const QString &text, int status, const QString &detail);
    void cancelClock();
    bool isOnApiOrigin(const QUrl &url) const;
    QString statusText(int status) const;

    QString _type;
    int _numberOfResults = 0;
    int _currentIndex = 0;
    int _resultsPerPage = 0;
    QVariant _lastResult;
    QPointer<Loader> _loader;
    QPointer<Loader> _clockLoader;
    QString _currentAddress;
    QVariantMap _currentRecord;
    int _httpStatus = 0;
    std::optional<QString> _httpStatusResponse;
    bool _clockRetryUsed = false;
    bool _rerunning = false;

    struct StoredCall
    {
        QString address;
        CallParams params;
        CompletionHandler handler;
        QString method;
    };
    std::optional<StoredCall> _storedCall;
};
