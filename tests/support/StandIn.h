#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// The stand-in web service (standin/, Python) as a child process on a free loopback port, for
// integration tests. start() writes the application's configuration to configPath(); stop() or
// the destructor ends the process, and it ends on its own when the process that started it dies.
// The control helpers call the stand-in's control address synchronously: test code only.
class StandIn
{
public:
    StandIn() = default;
    ~StandIn();
    StandIn(const StandIn &) = delete;
    StandIn &operator=(const StandIn &) = delete;

    // Starts the process and waits up to 15 s for its "listening on" line.
    bool start();
    // Ends the process, as a service that went away; start() brings it back on another port.
    void stop();
    qint64 processId() const;
    QUrl baseUrl() const { return _baseUrl; }
    QString configPath() const;

    bool reset();
    // spec: {"count": N, "status": 500, "body": "error-element" | "error-root" | "malformed" |
    // "empty" | "timestamp-invalid", "message": "...", "delay_ms": 2000, "drop": true}
    bool injectFault(const QString &path, const QJsonObject &spec);
    bool setClockSkew(double seconds);
    bool setTimestampInvalidAs401(bool on);
    QJsonArray requestLog();
    QJsonArray analyticsHits();
    QJsonObject state();
    // login, password, user_id, max_discs and the queue lengths of each demo account.
    QJsonArray accounts();

    // Submits the login form the way a browser would, for the login URL the application built.
    // True when the stand-in accepted the account and redirected to the callback.
    bool authorize(const QUrl &loginUrl, const QString &user, const QString &password);

private:
    struct Reply
    {
        int status = 0;
        QByteArray body;
        QByteArray location;
    };
    Reply call(const QByteArray &method, const QUrl &url, const QByteArray &body = {},
               const QByteArray &contentType = {});
    Reply control(const QByteArray &method, const QString &name, const QJsonObject &body = {});

    QTemporaryDir _dir;
    QProcess _process;
    QUrl _baseUrl;
};
