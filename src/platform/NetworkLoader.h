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
    void fail(int httpStatus, const QString &text);
    QNetworkReply *takeReply();

    QNetworkAccessManager *_manager;
    QPointer<QNetworkReply> _reply;
    QUrl _url; // where the request stands now, after the redirects followed so far
    QTimer _timer;
    int _timeoutMs = DefaultTimeoutMs;
    bool _tlsFailed = false;
    quint64 _generation = 0; // bumped by load and cancel, so a notice of an old request is dropped
};
