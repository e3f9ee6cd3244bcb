#pragma once

#include "support/StandIn.h"

#include "platform/Configuration.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class SecretStore;

// The client's services against the stand-in over real HTTP. The stand-in runs for the whole
// suite and is reset before each test; each test gets the configuration the stand-in wrote, the
// network loaders, and a credential store in its own folder. Suites differ in the settings below.
class StandInServices : public ::testing::Test
{
protected:
    struct Settings
    {
        int loaderTimeoutMs = 20000;
        // Above 0: the loaders' timeout as the application's network/timeout_ms setting, the
        // loaders then made from it as the application makes them (loaderTimeoutMs unused).
        int configuredTimeoutMs = 0;
        // Empty: a fresh keychain in memory for each store; otherwise the real one under this name.
        QString keychainService;
        // The XML vocabulary at the stand-in's addresses instead of the built-in ones.
        bool standInVocabulary = false;
        // Per-user stores out of the real user's folders.
        bool testPaths = false;
        // The application's own store emptied, so the session starts with no subscriber.
        bool clearApplicationStore = false;
    };

    explicit StandInServices(Settings settings);

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The keychain of the services and of the credential store, as the settings say.
    virtual std::shared_ptr<SecretStore> createSecretStore() const;
    // A new credential store over the same files and a new keychain client, as after a restart.
    void openStorage();

    static inline StandIn *standIn = nullptr;
    const Settings settings;
    QTemporaryDir dir;
    Configuration configuration;
};
