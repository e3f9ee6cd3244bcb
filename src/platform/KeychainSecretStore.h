#pragma once

#include "platform/MemorySecretStore.h"
#include "platform/SecretStore.h"

#include <QObject>

namespace QKeychain {
class Job;
}

// Secrets in the platform's keychain (the Secret Service on Linux), with the plain-text fallback
// off. When no keychain answers, the first call reports Unavailable and from then on every
// secret of this run lives in memory only; the next start asks the keychain again.
class KeychainSecretStore : public QObject, public SecretStore
{
    Q_OBJECT
public:
    explicit KeychainSecretStore(const QString &service = QStringLiteral("vandry"), QObject *parent = nullptr);

    void read(const QString &key, ReadCallback done) override;
    void write(const QString &key, const QByteArray &secret, WriteCallback done) override;
    void remove(const QString &key, WriteCallback done) override;

    bool inMemoryOnly() const { return _inMemoryOnly; }

private:
    void start(QKeychain::Job *job, std::function<void(QKeychain::Job *)> finished);
    // True when the job's error means no keychain answered; switches to memory (once).
    bool noKeychain(QKeychain::Job *job);

    QString _service;
    bool _inMemoryOnly = false;
    bool _answered = false; // the keychain gave a real answer in this run
    MemorySecretStore _memory;
};
