#include "support/StandInServices.h"
#include "support/Wait.h"

#include "app/VandryContextBase.h"
#include "platform/KeyValueStore.h"
#include "platform/KeychainSecretStore.h"
#include "platform/MemorySecretStore.h"
#include "platform/NetworkLoaderFactory.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <QStandardPaths>
#include <QTest>

#include <cstdlib>
#include <utility>

StandInServices::StandInServices(Settings settings) : settings(std::move(settings)) {}

void StandInServices::SetUpTestSuite()
{
    // A test that calls exit() skips the suite's teardown; the stand-in still stops cleanly.
    static const bool stopAtExit = std::atexit(TearDownTestSuite) == 0;
    (void)stopAtExit;
    standIn = new StandIn;
    ASSERT_TRUE(standIn->start());
}

void StandInServices::TearDownTestSuite()
{
    // The pointer is cleared as it is deleted, so the second call, made at exit after a normal
    // teardown, deletes null and does nothing.
    delete std::exchange(standIn, nullptr);
}

void StandInServices::SetUp()
{
    if (settings.testPaths)
        QStandardPaths::setTestModeEnabled(true);
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(standIn->reset());
    QHash<QString, QString> overrides;
    if (settings.configuredTimeoutMs > 0)
        overrides.insert(Configuration::NetworkTimeoutMs, QString::number(settings.configuredTimeoutMs));
    configuration = Configuration::load(standIn->configPath(), overrides);
    ServiceEnvironment environment;
    environment.configuration = configuration;
    // With configuredTimeoutMs above 0 no factory is set here, which leaves the timeout to the
    // configuration value inserted above.
    if (settings.configuredTimeoutMs <= 0)
        environment.loaderFactory = std::make_shared<NetworkLoaderFactory>(settings.loaderTimeoutMs);
    // openStorage() calls createSecretStore() again, so the environment and the credential store
    // have separate objects. With the in-memory kind they share no entries.
    environment.secretStore = createSecretStore();
    ServiceEnvironment::install(environment);
    if (settings.standInVocabulary)
        NetflixXMLUtilV2::setBases(configuration.value(Configuration::RestBase),
                                   configuration.value(Configuration::SchemaBase),
                                   configuration.value(Configuration::CategoryBase2));
    // A failed assertion inside openStorage() only leaves that function; this wrapper makes it end
    // SetUp() as well.
    ASSERT_NO_FATAL_FAILURE(openStorage());
    if (settings.clearApplicationStore)
        KeyValueStore(VandryContextBase::APPLICATION_STORE).clear();
}

void StandInServices::TearDown()
{
    ServiceStorage::install(nullptr);
    if (settings.standInVocabulary)
        NetflixXMLUtilV2::setBases(ApiVocabulary::DefaultRestBase, ApiVocabulary::DefaultSchemaBase,
                                   ApiVocabulary::DefaultCategoryBase2);
}

std::shared_ptr<SecretStore> StandInServices::createSecretStore() const
{
    if (settings.keychainService.isEmpty())
        return std::make_shared<MemorySecretStore>();
    return std::make_shared<KeychainSecretStore>(settings.keychainService);
}

void StandInServices::openStorage()
{
    // Uninstalls the old store before the new one is constructed over the same folder. With the
    // second install() alone, the new store would be built while the old one was still in place.
    ServiceStorage::install(nullptr);
    ServiceStorage::install(std::make_unique<ServiceStorage>(
        std::make_unique<KeyValueStore>(ServiceStorage::STORE_NAME, dir.path()), createSecretStore()));
    ASSERT_TRUE(QTest::qWaitFor([] { return ServiceStorage::getInstance().isReady(); }, WaitMs));
}
