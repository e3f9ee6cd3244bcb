#pragma once

#include "platform/Loader.h"

#include <QPointer>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// The HTTP loader over QNetworkAccessManager. Redirects are followed only within the request's
// origin (scheme, host and port); TLS errors are never ignored; the timeout counts from the
// start of the request or the last bytes that moved.
class NetworkLoader : public Loader
{
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 30000;

    // The sentences of ioError, for the subscriber.
    static inline const QString UnreachableText =
            QStringLiteral("The service could not be reached. Check the connection and try again.");
    static inline const QString TimeoutText = QStringLiteral("The service did not answer in time. Try again.");
    static inline const QString ClosedText =
            QStringLiteral("The service closed the connection before it answered. Try again.");
    static inline const QString UnreadableText = QStringLiteral("The service's answer could not be read. Try again.");
    static inline const QString RedirectText =
            QStringLiteral("The service sent the request on to another site, where it was not followed.");
    static inline const QString NotWebText = QStringLiteral("The address is not a web address.");
    // %1: the HTTP status.
    static inline const QString StatusText =
            QStringLiteral("The service could not complete the request (error %1). Try again later.");

    explicit NetworkLoader(QNetworkAccessManager *manager, QObject *parent = nullptr);
    ~NetworkLoader() override;

    void load(const Request &request) override;
    void cancel() override;

    void setTimeoutMs(int ms);
    int timeoutMs() const { return _timeoutMs; }

private:
    void onRedirected(const QUrl &target);
    void onFinished();
    void onTimeout();
    void fail(int httpStatus, const QString &text, const QString &detail);
    QNetworkReply *takeReply();

    QNetworkAccessManager *_manager;
    QPointer<QNetworkReply> _reply;
    QUrl _url; // where the request stands now, after the redirects followed so far
    QTimer _timer;
    int _timeoutMs = DefaultTimeoutMs;
    bool _tlsFailed = false;
    quint64 _generation = 0; // bumped by load and cancel, so a notice of an old request is dropped
};
