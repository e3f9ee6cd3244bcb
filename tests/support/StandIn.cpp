#include "support/StandIn.h"
#include "support/Wait.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

StandIn::~StandIn()
{
    stop();
}

void StandIn::stop()
{
    if (_process.state() == QProcess::NotRunning)
        return;
    // terminate() lets the process shut itself down; kill() follows only when it has not ended
    // within WaitMs. Waiting again after kill() lets QProcess collect the ended child.
    _process.terminate();
    if (!_process.waitForFinished(WaitMs)) {
        _process.kill();
        _process.waitForFinished(WaitMs);
    }
}

qint64 StandIn::processId() const
{
    return _process.processId();
}

QString StandIn::configPath() const
{
    return _dir.filePath(u"vandry.ini"_s);
}

bool StandIn::start()
{
    if (!_dir.isValid())
        return false;
    _process.setWorkingDirectory(QStringLiteral(VANDRY_SOURCE_DIR));
    // Errors of the child appear in the test's own error output, while its standard output stays
    // with QProcess, where the loop below looks for the address.
    _process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test that crashes runs no destructor: the stand-in must not outlive it, or it keeps the
    // test's output open and the test runner waits for it.
    const pid_t parent = getpid();
    _process.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) // the parent died before the signal was armed
            _exit(1);
    });
    _process.start(u"/usr/bin/python3"_s,
                   {u"-m"_s, u"standin"_s, u"--port"_s, u"0"_s, u"--app-config"_s, configPath()});
    if (!_process.waitForStarted(WaitMs))
        return false;
    const QByteArray prefix = "listening on ";
    QDeadlineTimer deadline(WaitMs);
    // canReadLine() stays false until a whole line has come, so half a line goes round again with
    // what is left of the single deadline. If the child exits early, waitForReadyRead() fails and
    // ends the loop.
    while (!deadline.hasExpired()) {
        if (_process.canReadLine()) {
            const QByteArray line = _process.readLine().trimmed();
            // The very first line must carry the prefix; any other output before it makes start()
            // fail. The 13 bytes of the prefix are cut off and the rest is parsed as the base
            // address.
            if (!line.startsWith(prefix))
                return false;
            _baseUrl = QUrl::fromEncoded(line.mid(prefix.size()), QUrl::StrictMode);
            return _baseUrl.isValid();
        }
        if (!_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
    }
    return false;
}

// Without an answer within WaitMs the Reply keeps its defaults, so its status is 0 and the
// callers' comparisons with 200 or 302 fail.
StandIn::Reply StandIn::call(const QByteArray &method, const QUrl &url, const QByteArray &body,
                             const QByteArray &contentType)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // Redirects are not followed, because authorize() has to see the 302 and its Location itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkReply *reply = manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(WaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    Reply result;
    if (reply->isFinished()) {
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.body = reply->readAll();
        result.location = reply->rawHeader("Location");
    }
    delete reply;
    return result;
}

StandIn::Reply StandIn::control(const QByteArray &method, const QString &name,
                                const QJsonObject &body)
{
    const QUrl url = _baseUrl.resolved(QUrl(u"/_control/"_s + name));
    // Every other method sends a JSON body, even when none was given: reset() posts "{}".
    if (method == "GET")
        return call(method, url);
    return call(method, url, QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json");
}

bool StandIn::reset()
{
    return control("POST", u"reset"_s).status == 200;
}

bool StandIn::injectFault(const QString &path, const QJsonObject &spec)
{
    QJsonObject fault = spec;
    // insert() replaces an existing key, so the path argument wins over a "path" in spec.
    fault.insert(u"path"_s, path);
    return control("POST", u"faults"_s, fault).status == 200;
}

bool StandIn::setClockSkew(double seconds)
{
    return control("POST", u"settings"_s, {{u"clock_skew_s"_s, seconds}}).status == 200;
}

bool StandIn::setTimestampInvalidAs401(bool on)
{
    return control("POST", u"settings"_s, {{u"timestamp_invalid_status"_s, on ? 401 : 200}}).status
        == 200;
}

// A failed request leaves an empty body, which parses to an empty array. An empty result therefore
// does not prove that nothing was logged; the other JSON getters behave alike.
QJsonArray StandIn::requestLog()
{
    return QJsonDocument::fromJson(control("GET", u"log"_s).body).array();
}

QJsonArray StandIn::analyticsHits()
{
    return QJsonDocument::fromJson(control("GET", u"analytics"_s).body).array();
}

QJsonObject StandIn::state()
{
    return QJsonDocument::fromJson(control("GET", u"state"_s).body).object();
}

QJsonArray StandIn::accounts()
{
    return QJsonDocument::fromJson(control("GET", u"accounts"_s).body).array();
}

bool StandIn::authorize(const QUrl &loginUrl, const QString &user, const QString &password)
{
    const QUrlQuery given(loginUrl);
    const QString token = given.queryItemValue(u"oauth_token"_s, QUrl::FullyDecoded);
    const QString callback = given.queryItemValue(u"oauth_callback"_s, QUrl::FullyDecoded);
    if (token.isEmpty() || call("GET", loginUrl).status != 200)
        return false;

    // The values were decoded above and are encoded again here, since a raw "&" would split a
    // field and a raw "+" would be read as a space: "a+b&c" goes out as "a%2Bb%26c".
    QByteArray form = "oauth_token=" + QUrl::toPercentEncoding(token);
    if (!callback.isEmpty())
        form += "&oauth_callback=" + QUrl::toPercentEncoding(callback);
    form += "&login=" + QUrl::toPercentEncoding(user) + "&password=" + QUrl::toPercentEncoding(password);
    QUrl action = loginUrl;
    action.setQuery(QString());
    const Reply reply = call("POST", action, form, "application/x-www-form-urlencoded");
    // The "?" is part of the comparison, so a callback ending in "/done" is not matched by a
    // redirect to "/done2".
    if (!callback.isEmpty())
        return reply.status == 302 && reply.location.startsWith(QByteArray(callback.toUtf8() + '?'));
    // Without a callback the page only says so; the stand-in's state tells whether it worked.
    for (const QJsonValue &entry : state().value(u"request_tokens"_s).toArray()) {
        if (entry[u"oauth_token"_s].toString() == token)
            return entry[u"authorized"_s].toBool();
    }
    return false;
}
