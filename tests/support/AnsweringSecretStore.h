#pragma once

#include "platform/MemorySecretStore.h"

// A secret store that answers every write with one result, later on the event loop, as a
// keyring that refuses (Failed) or that no one answers for (Unavailable) would; reads and
// removes answer as the memory store does.
class AnsweringSecretStore : public MemorySecretStore
{
public:
    explicit AnsweringSecretStore(Result writeResult, QObject *parent = nullptr);

    void write(const QString &key, const QByteArray &secret, WriteCallback done) override;

private:
    Result _writeResult;
};
