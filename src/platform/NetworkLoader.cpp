/*
 * Runs one HTTP request at a time over a QNetworkAccessManager and turns its course into the
 * loader's signals. load() drops the previous request, starts a reply and arms a timer; redirects,
 * the timeout and the end of the reply come back through slots, which end the request in fail()
 * or, on success, in onFinished(). A generation number, raised by each cancel and each ending,
 * tells deferred code and the code between two signals whether its request is still the current
 * one. POSTs and edits send a body that can be read only once.
 */
#include "platform/NetworkLoader.h"

#include "platform/Log.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Qt's HTTP layer sends a request again by itself when its connection closes before the answer,
// POSTs included, but only when it can read the body a second time. An edit that reached the
// service may have been carried out, so its body reads once: a second sending then fails with
// ContentReSendError instead.
class OnceReadBody : public QIODevice
{
public:
    explicit OnceReadBody(QByteArray body) : _body(std::move(body)) { open(QIODevice::ReadOnly); }

    // A sequential device has no position to seek back to, and reset() below refuses a rewind as
    // well, so the body cannot be supplied a second time.
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return _body.size() - _read + QIODevice::bytesAvailable(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Limited to what is left: with 10 bytes, 8 of them read and room for 16, count is 2, and
        // the next call gets 0.
        const qint64 count = std::min(maxSize, qint64(_body.size()) - _read);
        std::memcpy(data, _body.constData() + _read, size_t(count));
        _read += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    const QByteArray _body;
    qint64 _read = 0;
};

// A missing port counts as the default, so https without a port matches https on 443. A change of
// scheme is another origin, even from http to https on the same host.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    const auto defaultPort = [](const QUrl &u) { return u.scheme() == u"https" ? 443 : 80; };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(defaultPort(a)) == b.port(defaultPort(b));
}

// The technical text goes to the log and the error report; Qt's errorString() carries the URL,
// which may be signed, so these are our own.
QString describe(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("Connection refused");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("The server closed the connection");
    case QNetworkReply::ContentReSendError:
        return QStringLiteral("The server closed the connection before it answered; the edit was not sent again");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("Host not found");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("The request timed out");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("The network is not available");
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("Too many redirects");
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("Redirect to another site refused");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("The proxy failed");
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return QStringLiteral("The server's answer could not be read");
    default:
        return QStringLiteral("Network error %1").arg(int(error));
    }
}

// What the subscriber reads for the same failure.
QString sentence(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ContentReSendError:
        return NetworkLoader::ClosedText;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return NetworkLoader::TimeoutText;
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return NetworkLoader::RedirectText;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProtocolFailure:
        return NetworkLoader::UnreadableText;
    // Refused connections, unknown hosts and proxy failures share this one sentence; only
    // describe() tells them apart.
    default:
        return NetworkLoader::UnreachableText;
    }
}

} // namespace

NetworkLoader::NetworkLoader(QNetworkAccessManager *manager, QObject *parent)
    : Loader(parent)
    , _manager(manager)
{
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, &NetworkLoader::onTimeout);
}

NetworkLoader::~NetworkLoader()
{
    cancel();
}

void NetworkLoader::setTimeoutMs(int ms)
{
    _timeoutMs = ms > 0 ? ms : DefaultTimeoutMs;
}

void NetworkLoader::load(const Request &request)
{
    cancel();
    const quint64 generation = _generation;
    _url = request.url;
    _tlsFailed = false;

    if (!_url.isValid() || (_url.scheme() != u"http" && _url.scheme() != u"https")) {
        // Still asynchronous, like every other ending.
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == _generation)
                fail(0, NotWebText, QStringLiteral("Not an http or https address"));
        });
        return;
    }

    QNetworkRequest req(_url);
    // With this policy Qt waits at each redirect for redirectAllowed, which gives onRedirected()
    // the chance to refuse it.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = nullptr;
    if (request.method == Method::Post || request.edit) {
        const bool post = request.method == Method::Post;
        const QByteArray body = post ? request.formBody : QByteArray();
        if (post)
            req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        // Qt needs the length up front for a sequential body that it may not buffer; buffering
        // would make a copy that can be read again.
        req.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto *device = new OnceReadBody(body);
        // A GET edit carries an empty body of the same kind, so that it cannot go out twice either.
        reply = post ? _manager->post(req, device) : _manager->sendCustomRequest(req, QByteArrayLiteral("GET"), device);
        // The reply reads from the device while sending, so the device must live as long and is
        // deleted with it.
        device->setParent(reply);
    } else {
        reply = _manager->get(req);
    }
    _reply = reply;

    connect(reply, &QNetworkReply::redirected, this, &NetworkLoader::onRedirected);
    connect(reply, &QNetworkReply::finished, this, &NetworkLoader::onFinished);
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &) {
        // Never ignored: the handshake fails and finished() reports it.
        _tlsFailed = true;
    });
    // Progress in either direction restarts the timer, so the timeout limits silence and not the
    // whole duration.
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        _timer.start(_timeoutMs);
        Q_EMIT progress(received, total);
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64, qint64) { _timer.start(_timeoutMs); });
    _timer.start(_timeoutMs);
}

void NetworkLoader::cancel()
{
    ++_generation;
    _timer.stop();
    if (QNetworkReply *reply = takeReply())
        reply->abort(); // after takeReply disconnected it, so its finished() reaches nobody
}

// Detaches the current reply and returns it, or null when there is none. The deletion is deferred
// because onFinished() calls this from inside the reply's own signal, and cancel() still has to
// abort the reply.
QNetworkReply *NetworkLoader::takeReply()
{
    QNetworkReply *reply = _reply.data();
    _reply.clear();
    if (reply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
    }
    return reply;
}

void NetworkLoader::onRedirected(const QUrl &target)
{
    // The target may be relative, so it is resolved against the latest address. Each hop must keep
    // the origin, so a chain of redirects cannot leave the first one.
    const QUrl next = _url.resolved(target);
    if (!sameOrigin(_url, next)) {
        const int status = _reply ? _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
        qCWarning(lcNet) << "Refused a redirect to another origin:" << next.scheme() << next.host();
        fail(status, RedirectText, QStringLiteral("Redirect to another site refused"));
        return;
    }
    _url = next;
    _timer.start(_timeoutMs);
    Q_EMIT _reply->redirectAllowed();
}

void NetworkLoader::onTimeout()
{
    fail(0, TimeoutText, QStringLiteral("The request timed out"));
}

void NetworkLoader::fail(int httpStatus, const QString &text, const QString &detail)
{
    if (!detail.isEmpty())
        qCWarning(lcNet).noquote() << "A request failed:" << detail;
    const bool tls = _tlsFailed;
    // The request is ended before listeners hear of it, so one of them may call load() or delete
    // this loader from its slot; the check after the status signal then holds back the second
    // signal.
    cancel();
    const quint64 generation = _generation;
    const QPointer<NetworkLoader> self(this);
    Q_EMIT status(httpStatus);
    if (!self || generation != _generation)
        return; // a listener started another request or cancelled
    if (tls)
        Q_EMIT securityError(QStringLiteral("The server's certificate could not be verified"));
    else
        Q_EMIT ioError(text, httpStatus, detail);
}

void NetworkLoader::onFinished()
{
    QNetworkReply *reply = _reply.data();
    if (!reply)
        return;
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();

    if (_tlsFailed || error == QNetworkReply::SslHandshakeFailedError) {
        // Covers a failed handshake that came without an sslErrors signal. fail() reads the flag,
        // sends securityError and does not use the empty text.
        _tlsFailed = true;
        fail(0, QString(), QStringLiteral("TLS handshake failed"));
        return;
    }
    // Checked before the error, because Qt sets one for these statuses too: a 404 would otherwise
    // end as "Network error 203" with the text for an unreachable server.
    if (httpStatus >= 400) {
        // The body is not read.
        fail(httpStatus, StatusText.arg(httpStatus), QStringLiteral("HTTP %1").arg(httpStatus));
        return;
    }
    // The status may be a good one here, such as 200 when the connection broke during the body; it
    // is 0 when no answer came.
    if (error != QNetworkReply::NoError) {
        fail(httpStatus, sentence(error), describe(error));
        return;
    }

    const QByteArray body = reply->readAll();
    _timer.stop();
    takeReply();
    ++_generation;
    const quint64 generation = _generation;
    const QPointer<NetworkLoader> self(this);
    Q_EMIT status(httpStatus);
    // If the generation is 8 here and a status listener calls load(), it becomes 9, and complete
    // is not sent for the old request.
    if (!self || generation != _generation)
        return;
    Q_EMIT complete(body);
}
