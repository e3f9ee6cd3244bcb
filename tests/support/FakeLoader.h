#pragma once

#include "platform/Loader.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

// One scripted answer. A status of 400 and above, or an error text, ends in ioError after the
// status notice (status 0: no answer came at all, e.g. no connection).
struct FakeReply
{
    int status = 200;
    QByteArray body;
    QString errorText;
    bool securityError = false;
    bool never = false;            // stays pending until cancelled
    bool stallAfterStatus = false; // the status notice, then nothing
    int delayMs = 0;

    static FakeReply ok(const QByteArray &body) { return FakeReply{200, body}; }
    static FakeReply httpError(int status, const QString &text = QStringLiteral("Server replied with an error"))
    {
        return FakeReply{status, {}, text};
    }
    static FakeReply noConnection(const QString &text = QStringLiteral("Connection refused"))
    {
        return FakeReply{0, {}, text};
    }
    static FakeReply tlsFailure(const QString &text = QStringLiteral("The certificate is not trusted"))
    {
        FakeReply reply{0, {}, text};
        reply.securityError = true;
        return reply;
    }
    static FakeReply pending()
    {
        FakeReply reply;
        reply.never = true;
        return reply;
    }
};

class FakeLoaderFactory;

// Answers on the event loop, like the network: never inside load(), and nothing after cancel().
class FakeLoader : public Loader
{
    Q_OBJECT
public:
    FakeLoader(FakeLoaderFactory *factory, QObject *parent);

    void load(const Request &request) override;
    void cancel() override;

private:
    void answer(const FakeReply &reply, quint64 generation);

    QPointer<QObject> _factoryGuard;
    FakeLoaderFactory *_factory;
    quint64 _generation = 0;
};

// Every request any of its loaders got, and answers scripted per path: each path has a queue of
// replies taken in order; a path with an empty queue gets the fallback (by default a 404).
class FakeLoaderFactory : public QObject, public LoaderFactory
{
    Q_OBJECT
public:
    Loader *createLoader(QObject *parent) override;

    // Matched against the end of the request's path.
    void answer(const QString &pathSuffix, const FakeReply &reply);
    void setFallback(std::function<FakeReply(const Loader::Request &)> fallback) { _fallback = std::move(fallback); }

    const QList<Loader::Request> &requests() const { return _requests; }
    QList<Loader::Request> requestsTo(const QString &pathSuffix) const;
    int cancels() const { return _cancels; }
    void clear();

private:
    friend class FakeLoader;
    FakeReply replyFor(const Loader::Request &request);

    QList<std::pair<QString, std::deque<FakeReply>>> _scripts;
    std::function<FakeReply(const Loader::Request &)> _fallback;
    QList<Loader::Request> _requests;
    int _cancels = 0;
};
