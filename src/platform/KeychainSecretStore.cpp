/*
 * Runs each read, write and removal as an asynchronous keychain job and moves to an in-memory
 * store once no keychain answers. Every call first checks that switch; otherwise it starts a job
 * whose callback turns the job's error into a result and hands it to the caller on a later turn of
 * the event loop. The switch goes one way: nothing here sets it back, so later calls go straight
 * to memory.
 */
#include "platform/KeychainSecretStore.h"

#include "platform/Log.h"

#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {

// EntryNotFound is an ordinary answer, kept apart from Failed so that a secret that was never
// saved does not look like a broken keychain. Stored stands for the success of any job, a removal
// included.
SecretStore::Result resultOf(const QKeychain::Job *job)
{
    switch (job->error()) {
    case QKeychain::NoError:
        return SecretStore::Result::Stored;
    case QKeychain::EntryNotFound:
        return SecretStore::Result::Missing;
    default:
        return SecretStore::Result::Failed;
    }
}

} // namespace

KeychainSecretStore::KeychainSecretStore(const QString &service, QObject *parent)
    : QObject(parent)
    , _service(service)
{
}

bool KeychainSecretStore::noKeychain(QKeychain::Job *job)
{
    // Finding no entry also proves that a keychain is there. An OtherError on the first job
    // therefore switches to memory, while the same error after an EntryNotFound returns false and
    // stays a plain failure.
    const QKeychain::Error error = job->error();
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        _answered = true;
    // Without a session bus or a Secret Service, the D-Bus backends end in OtherError; once the
    // keychain has answered in this run, such an error is a failure of that call only.
    const bool missingBackend = error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
        || (error == QKeychain::OtherError && !_answered);
    if (!missingBackend)
        return false;
    static bool warned = false; // once per run, however many stores there are
    _inMemoryOnly = true;
    if (!warned) {
        warned = true;
        qCWarning(lcStore).noquote() << QStringLiteral("No keychain answered (%1); secrets are kept in memory "
                                                       "for this run only")
                                            .arg(job->errorString());
    }
    return true;
}

void KeychainSecretStore::start(QKeychain::Job *job, std::function<void(QKeychain::Job *)> finished)
{
    // The job deletes itself once it has finished, so the callbacks copy what they need out of it
    // before they defer the answer.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    // With this store as the context, a job that finishes after the store is gone calls nothing.
    connect(job, &QKeychain::Job::finished, this, [finished = std::move(finished)](QKeychain::Job *j) {
        finished(j);
    });
    job->start();
}

void KeychainSecretStore::read(const QString &key, ReadCallback done)
{
    if (_inMemoryOnly) {
        _memory.read(key, std::move(done));
        return;
    }
    auto *job = new QKeychain::ReadPasswordJob(_service);
    job->setKey(key);
    start(job, [this, done = std::move(done)](QKeychain::Job *j) {
        // Deferred once more, so the answer never runs inside the call even if a backend
        // finishes synchronously.
        const bool unavailable = noKeychain(j);
        const Result result = unavailable ? Result::Unavailable : resultOf(j);
        const QByteArray secret = result == Result::Stored ? static_cast<QKeychain::ReadPasswordJob *>(j)->binaryData()
                                                           : QByteArray();
        if (result == Result::Failed)
            qCWarning(lcStore).noquote() << "Reading a secret from the keychain failed:" << j->errorString();
        QTimer::singleShot(0, this, [done, result, secret] { done(result, secret); });
    });
}

void KeychainSecretStore::write(const QString &key, const QByteArray &secret, WriteCallback done)
{
    if (_inMemoryOnly) {
        _memory.write(key, secret, std::move(done));
        return;
    }
    auto *job = new QKeychain::WritePasswordJob(_service);
    job->setKey(key);
    job->setBinaryData(secret);
    start(job, [this, key, secret, done = std::move(done)](QKeychain::Job *j) {
        Result result = resultOf(j);
        if (noKeychain(j)) {
            // The secret is kept although the caller hears Unavailable, so a later read in this
            // run finds it. The empty callback leaves a single answer to the caller.
            _memory.write(key, secret, [](Result) {});
            result = Result::Unavailable;
        } else if (result == Result::Failed) {
            qCWarning(lcStore).noquote() << "Writing a secret to the keychain failed:" << j->errorString();
        }
        QTimer::singleShot(0, this, [done, result] { done(result); });
    });
}

void KeychainSecretStore::remove(const QString &key, WriteCallback done)
{
    if (_inMemoryOnly) {
        _memory.remove(key, std::move(done));
        return;
    }
    auto *job = new QKeychain::DeletePasswordJob(_service);
    job->setKey(key);
    // A key the keychain reports as not found ends in Missing here, whereas the memory store
    // answers Stored.
    start(job, [this, done = std::move(done)](QKeychain::Job *j) {
        Result result = resultOf(j);
        if (noKeychain(j))
            result = Result::Unavailable;
        else if (result == Result::Failed)
            qCWarning(lcStore).noquote() << "Removing a secret from the keychain failed:" << j->errorString();
        QTimer::singleShot(0, this, [done, result] { done(result); });
    });
}
