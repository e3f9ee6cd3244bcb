/*
 * Makes a store's callback calls blocking for tests. Each helper starts the call, checks that no
 * answer came before it returned, then runs the event loop until the callback fills a shared
 * optional or the wait ends.
 */
#include "support/SecretStoreChecks.h"

#include "support/Wait.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace SecretStoreChecks {

// Each callback shares what it writes, so an answer after a timed-out wait finds it still there.

Answer read(SecretStore &store, const QString &key)
{
    const auto answer = std::make_shared<std::optional<Answer>>();
    store.read(key, [answer](Result r, const QByteArray &s) { *answer = Answer{r, s}; });
    // The event loop has not run yet, so a value here can only have come from inside the call.
    EXPECT_FALSE(*answer) << "answered inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer->has_value(); }, WaitMs));
    // The expectations above do not return, so an unanswered read still reaches this line and
    // gives Failed with an empty secret.
    return answer->value_or(Answer{Result::Failed, {}});
}

Result write(SecretStore &store, const QString &key, const QByteArray &secret)
{
    const auto result = std::make_shared<std::optional<Result>>();
    store.write(key, secret, [result](Result r) { *result = r; });
    EXPECT_FALSE(*result) << "answered inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, WaitMs));
    return result->value_or(Result::Failed);
}

Result remove(SecretStore &store, const QString &key)
{
    const auto result = std::make_shared<std::optional<Result>>();
    store.remove(key, [result](Result r) { *result = r; });
    EXPECT_FALSE(*result) << "answered inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return result->has_value(); }, WaitMs));
    return result->value_or(Result::Failed);
}

} // namespace SecretStoreChecks
