#pragma once

#include "platform/SecretStore.h"

#include <QByteArray>
#include <QString>

// Calls on a secret store that wait for its answer (up to 10 s) and fail the test when the
// answer comes inside the call; a store that never answers gives Failed.
namespace SecretStoreChecks {

using Result = SecretStore::Result;

struct Answer
{
    Result result;
    QByteArray secret;
};

Answer read(SecretStore &store, const QString &key);
Result write(SecretStore &store, const QString &key, const QByteArray &secret);
Result remove(SecretStore &store, const QString &key);

} // namespace SecretStoreChecks
