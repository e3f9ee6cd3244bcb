#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for loader tests: each path answers as the test says
// (status, body, delay, redirect, a dropped connection, or no answer at all), and every request is recorded.
class TinyHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
        QByteArray location;      // sent as Location when not empty
        bool neverAnswer = false; // accept the request and stay silent
        int drops = 0;            // the first so many requests: close the connection unanswered
    };

    struct Received
    {
        QByteArray method;
        QByteArray target; // path and query exactly as sent
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    explicit TinyHttpServer(QObject *parent = nullptr);
    ~TinyHttpServer() override;

    bool isListening() const { return _server.isListening(); }
    quint16 port() const { return _server.serverPort(); }
    // An address on this server; the path and query are taken as exact bytes.
    QUrl url(const QByteArray &pathAndQuery) const;

    void on(const QByteArray &path, const Response &response) { _routes.insert(path, response); }

    QList<Received> received;

Q_SIGNALS:
    void requestReceived();

private:
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Received &request);

    QTcpServer _server;
    QHash<QByteArray, Response> _routes;
    QHash<QTcpSocket *, QByteArray> _buffers;
};
