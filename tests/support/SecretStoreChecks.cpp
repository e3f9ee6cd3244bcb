#include "support/SecretStoreChecks.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace SecretStoreChecks {

Answer read(SecretStore &store, const QString &key)
{
    std::optional<Answer> answer;
    store.read(key, [&](Result r, const QByteArray &s) { answer = Answer{r, s}; });
    EXPECT_FALSE(answer) << "answered inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    return answer.value_or(Answer{Result::Failed, {}});
}

Result write(SecretStore &store, const QString &key, const QByteArray &secret)
{
    std::optional<Result> result;
    store.write(key, secret, [&](Result r) { result = r; });
    EXPECT_FALSE(result) << "answered inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    return result.value_or(Result::Failed);
}

Result remove(SecretStore &store, const QString &key)
{
    std::optional<Result> result;
    store.remove(key, [&](Result r) { result = r; });
    EXPECT_FALSE(result) << "answered inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
    return result.value_or(Result::Failed);
}

} // namespace SecretStoreChecks
