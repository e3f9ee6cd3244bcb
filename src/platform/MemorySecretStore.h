#pragma once

#include "platform/SecretStore.h"

#include <QHash>
#include <QObject>

// Secrets in memory for this run only: the store of tests, and where no keychain answers.
// Answers come on the event loop like a keychain's.
class MemorySecretStore : public QObject, public SecretStore
{
    Q_OBJECT
public:
    using QObject::QObject;

    void read(const QString &key, ReadCallback done) override;
    void write(const QString &key, const QByteArray &secret, WriteCallback done) override;
    void remove(const QString &key, WriteCallback done) override;

private:
    QHash<QString, QByteArray> _secrets;
};
