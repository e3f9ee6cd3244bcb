#pragma once

#include "support/FakeLoader.h"
#include "support/Wait.h"

#include "framework/Event.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/MemorySecretStore.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/services/ServiceStorage.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A clock the test holds and moves.
class HeldClock : public Clock
{
public:
    qint64 now = 1700000000000;
    qint64 nowMs() const override { return now; }
};

// Every case gets a fresh environment: a fake network, a held clock, secrets in memory and a
// credential store over files of its own.
class ServiceFixture : public ::testing::Test
{
protected:
    static inline const QString RestBase = QStringLiteral("https://api.test/api/");
    static inline const QString WebSite = QStringLiteral("https://www.test/web");
    static inline const QString ConsumerKey = QStringLiteral("q7m2vd9xk4trb8nc6wjp3hza");
    static inline const QString ConsumerSecret = QStringLiteral("VmQtRzLpWa");

    void SetUp() override { installEnvironment({}); }

    void TearDown() override
    {
        ServiceStorage::install(nullptr);
        // Nothing may keep pointing at this case's clock and fakes.
        ServiceEnvironment defaults;
        defaults.configuration = Configuration::fromValues({});
        ServiceEnvironment::install(defaults);
    }

    void installEnvironment(const QHash<QString, QString> &extra)
    {
        QHash<QString, QString> values{{Configuration::RestBase, RestBase}, {Configuration::WebSiteBase, WebSite}};
        values.insert(extra);
        ServiceEnvironment environment;
        environment.loaderFactory = loaders;
        environment.configuration = Configuration::fromValues(values);
        environment.clock = &clock;
        environment.secretStore = secrets;
        ServiceEnvironment::install(environment);
        reopenStorage();
    }

    // A new credential store over the same files and secrets, as after a restart; waits until
    // its restored token is ready.
    ServiceStorage &reopenStorage()
    {
        ServiceStorage::install(nullptr);
        ServiceStorage::install(std::make_unique<ServiceStorage>(
            std::make_unique<KeyValueStore>(ServiceStorage::STORE_NAME, dir.path()), secrets));
        ServiceStorage &storage = ServiceStorage::getInstance();
        EXPECT_TRUE(QTest::qWaitFor([&storage] { return storage.isReady(); }, WaitMs));
        return storage;
    }

    // The store's file as another reader sees it.
    std::unique_ptr<KeyValueStore> storeOnDisk() const
    {
        return std::make_unique<KeyValueStore>(ServiceStorage::STORE_NAME, dir.path());
    }

    static ServiceStorage &storage() { return ServiceStorage::getInstance(); }

    // Waits until the predicate holds, or fails after two seconds.
    template<class P>
    static bool waitFor(P predicate)
    {
        return QTest::qWaitFor(predicate, WaitMs);
    }
    // Lets every pending fake answer arrive.
    static void settle() { QTest::qWait(20); }

    QTemporaryDir dir;
    HeldClock clock;
    std::shared_ptr<FakeLoaderFactory> loaders = std::make_shared<FakeLoaderFactory>();
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
};

// Keeps a copy of every event it hears.
class EventLog
{
public:
    void listen(EventDispatcher &source, const QString &type)
    {
        source.addEventListener(type, this, [this](const Event &event) { events.push_back(event.clone()); });
    }
    template<class E>
    const E *last() const
    {
        return events.empty() ? nullptr : dynamic_cast<const E *>(events.back().get());
    }
    QStringList types() const
    {
        QStringList list;
        for (const auto &event : events)
            list.append(event->type());
        return list;
    }
    std::vector<std::unique_ptr<Event>> events;
};
