#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Secrets (token secrets) kept encrypted by the platform. Calls are asynchronous: the callback
// always runs later, on the event loop, never inside the call.
// Results: Stored: read found the secret, write kept it, remove left none under the key;
// Missing: read found none; Unavailable: no keychain answered, the call was done in memory for
// this run only (reported once, later calls answer from memory); Failed: the keychain refused.
class SecretStore
{
public:
    enum class Result { Stored, Missing, Unavailable, Failed };
    using ReadCallback = std::function<void(Result, const QByteArray &secret)>;
    using WriteCallback = std::function<void(Result)>;

    virtual ~SecretStore() = default;
    virtual void read(const QString &key, ReadCallback done) = 0;
    virtual void write(const QString &key, const QByteArray &secret, WriteCallback done) = 0;
    virtual void remove(const QString &key, WriteCallback done) = 0;
};
