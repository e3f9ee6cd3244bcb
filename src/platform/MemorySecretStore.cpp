/*
 * Keeps secrets in a hash that changes at once, while each answer waits for the event loop.
 */
#include "platform/MemorySecretStore.h"

#include <QTimer>

void MemorySecretStore::read(const QString &key, ReadCallback done)
{
    const auto it = _secrets.constFind(key);
    const bool found = it != _secrets.constEnd();
    // Copied now, so a write or remove made before the answer arrives does not change it.
    const QByteArray secret = found ? *it : QByteArray();
    QTimer::singleShot(0, this, [done = std::move(done), found, secret] {
        done(found ? Result::Stored : Result::Missing, secret);
    });
}

void MemorySecretStore::write(const QString &key, const QByteArray &secret, WriteCallback done)
{
    _secrets.insert(key, secret);
    QTimer::singleShot(0, this, [done = std::move(done)] { done(Result::Stored); });
}

void MemorySecretStore::remove(const QString &key, WriteCallback done)
{
    // Removing an unknown key also answers Stored.
    _secrets.remove(key);
    QTimer::singleShot(0, this, [done = std::move(done)] { done(Result::Stored); });
}
