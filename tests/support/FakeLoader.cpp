/*
 * Plays scripted replies in place of a network. A load records its request with the factory, takes
 * the next reply for the path and sets a timer, and the timer's answer turns the reply into the
 * loader's signals. A generation number, raised by load and cancel, ties each timer to its load,
 * so a superseded answer falls away.
 */
#include "FakeLoader.h"

#include <QTimer>

FakeLoader::FakeLoader(FakeLoaderFactory *factory, QObject *parent)
    : Loader(parent), _factoryGuard(factory), _factory(factory)
{
}

void FakeLoader::load(const Request &request)
{
    ++_generation;
    if (!_factoryGuard)
        return;
    _factory->_requests.append(request);
    const FakeReply reply = _factory->replyFor(request);
    if (reply.never)
        return;
    const quint64 generation = _generation;
    // A first load carries generation 1; a cancel makes it 2, and the timer, still holding 1, then
    // emits nothing. Even a delay of 0 waits for the event loop.
    QTimer::singleShot(reply.delayMs, this, [this, reply, generation] { answer(reply, generation); });
}

void FakeLoader::cancel()
{
    ++_generation;
    if (_factoryGuard)
        ++_factory->_cancels;
}

void FakeLoader::answer(const FakeReply &reply, quint64 generation)
{
    if (generation != _generation)
        return;
    if (reply.securityError) {
        Q_EMIT securityError(reply.errorText);
        return;
    }
    if (reply.status > 0)
        Q_EMIT status(reply.status);
    if (generation != _generation || reply.stallAfterStatus) // a status listener may have cancelled
        return;
    // A 404 gives status(404), then ioError; status 0 gives ioError alone, since no status notice
    // was sent.
    if (reply.status >= 400 || reply.status == 0 || !reply.errorText.isEmpty()) {
        Q_EMIT ioError(reply.errorText, reply.status, reply.errorText);
        return;
    }
    Q_EMIT progress(reply.body.size(), reply.body.size());
    if (generation != _generation)
        return;
    Q_EMIT complete(reply.body);
}

Loader *FakeLoaderFactory::createLoader(QObject *parent)
{
    return new FakeLoader(this, parent);
}

void FakeLoaderFactory::answer(const QString &pathSuffix, const FakeReply &reply)
{
    for (auto &script : _scripts) {
        if (script.first == pathSuffix) {
            script.second.push_back(reply);
            return;
        }
    }
    _scripts.append({pathSuffix, std::deque<FakeReply>{reply}});
}

FakeReply FakeLoaderFactory::replyFor(const Loader::Request &request)
{
    const QString path = request.url.path();
    for (auto &script : _scripts) {
        // A used-up queue is passed over, so a later suffix that also matches can still answer
        // before the fallback.
        if (path.endsWith(script.first) && !script.second.empty()) {
            FakeReply reply = script.second.front();
            script.second.pop_front();
            return reply;
        }
    }
    return _fallback ? _fallback(request) : FakeReply::httpError(404, QStringLiteral("No scripted answer"));
}

QList<Loader::Request> FakeLoaderFactory::requestsTo(const QString &pathSuffix) const
{
    QList<Loader::Request> matching;
    for (const Loader::Request &request : _requests) {
        if (request.url.path().endsWith(pathSuffix))
            matching.append(request);
    }
    return matching;
}

void FakeLoaderFactory::clear()
{
    // The fallback stays set.
    _scripts.clear();
    _requests.clear();
    _cancels = 0;
}
