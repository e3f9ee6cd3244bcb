/*
 * Answers HTTP requests on a free loopback port with whatever a test has set for each path. Bytes
 * are collected per socket until a request is complete; it is then recorded, announced through
 * requestReceived() and answered from the routes. The route is looked up after the signal, so a
 * directly connected slot can still change the answer to that very request.
 */
#include "support/TinyHttpServer.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

TinyHttpServer::TinyHttpServer(QObject *parent)
    : QObject(parent)
{
    connect(&_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket *socket = _server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // The buffers are keyed by socket address. An entry left behind could pass its
                // bytes to a later socket created at the same address.
                _buffers.remove(socket);
                socket->deleteLater();
            });
        }
    });
    _server.listen(QHostAddress::LocalHost, 0);
}

TinyHttpServer::~TinyHttpServer()
{
    // The sockets are the server's children and go after our members: stop hearing from them.
    for (QTcpSocket *socket : _server.findChildren<QTcpSocket *>())
        disconnect(socket, nullptr, this, nullptr);
}

QUrl TinyHttpServer::url(const QByteArray &pathAndQuery) const
{
    return QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(port()) + pathAndQuery, QUrl::StrictMode);
}

// TCP may deliver a request in pieces, so this runs again for each one and parses from the start
// until the headers and the whole body are there.
void TinyHttpServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = _buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;

    Received request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    // Starts at 1 to skip the request line. Splitting at "\n" leaves a "\r" on each line, which
    // trimmed() removes. When a header is repeated, the last value wins.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's "\r\n\r\n". With headerEnd 50 and a length of 10, the request is
    // complete at 64 bytes.
    if (buffer.size() < headerEnd + 4 + length)
        return; // the body is still coming
    request.body = buffer.mid(headerEnd + 4, length);
    buffer.clear();

    received.append(request);
    Q_EMIT requestReceived();
    answer(socket, request);
}

void TinyHttpServer::answer(QTcpSocket *socket, const Received &request)
{
    const qsizetype query = request.target.indexOf('?');
    const QByteArray path = query < 0 ? request.target : request.target.left(query);
    // The query is cut off first, so "/a?x=1" and "/a" share a route. The response is a copy; a
    // path without a route gets 404.
    const Response response = _routes.value(path, Response{404, "no such path"});
    if (response.neverAnswer)
        return;
    if (response.drops > 0) {
        // Counts down in the stored route, as the copy is lost on return. With drops at 2, two
        // requests are closed unanswered and the third gets the response.
        --_routes[path].drops;
        socket->disconnectFromHost();
        return;
    }

    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + " Test\r\n";
    out += "Content-Type: text/plain\r\nConnection: close\r\n";
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (!response.location.isEmpty())
        out += "Location: " + response.location + "\r\n";
    out += "\r\n" + response.body;

    // The client may hang up during the delay, which deletes the socket; the pointer then turns
    // null and nothing is written.
    const QPointer<QTcpSocket> target(socket);
    QTimer::singleShot(response.delayMs, this, [target, out] {
        if (!target)
            return;
        target->write(out);
        target->disconnectFromHost();
    });
}
