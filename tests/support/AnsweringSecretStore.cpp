/*
 * Passes each write on to the memory store, whose answer is then replaced by the result given at
 * construction.
 */
#include "support/AnsweringSecretStore.h"

AnsweringSecretStore::AnsweringSecretStore(Result writeResult, QObject *parent)
    : MemorySecretStore(parent), _writeResult(writeResult)
{
}

void AnsweringSecretStore::write(const QString &key, const QByteArray &secret, WriteCallback done)
{
    MemorySecretStore::write(key, secret, [result = _writeResult, done = std::move(done)](Result) { done(result); });
}
