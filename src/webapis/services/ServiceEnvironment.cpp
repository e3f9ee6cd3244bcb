/*
 * Holds the one environment the services run with in a static slot, filled by install or, on first
 * demand, by current. Install completes the empty fields, passes the configured bases, image host,
 * loader factory and clock on to static helpers, and stores the result last.
 */
#include "webapis/services/ServiceEnvironment.h"

#include "platform/Clock.h"
#include "platform/ImageCache.h"
#include "platform/KeychainSecretStore.h"
#include "platform/NetworkLoader.h"
#include "platform/NetworkLoaderFactory.h"
#include "reviewsapi/utils/ConvertUtil.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <optional>

namespace {
std::optional<ServiceEnvironment> &installed()
{
    static std::optional<ServiceEnvironment> environment;
    return environment;
}
} // namespace

// The clock is a bare pointer, so a caller's own clock must outlive its use here. The disk limit
// is widened to qint64 before it is multiplied: 4096 MB gives 4294967296 bytes, more than 32 bits
// hold.
void ServiceEnvironment::install(ServiceEnvironment environment)
{
    if (!environment.clock)
        environment.clock = &Clock::system();
    if (!environment.secretStore)
        environment.secretStore = std::make_shared<KeychainSecretStore>();
    if (!environment.loaderFactory)
        environment.loaderFactory = std::make_shared<NetworkLoaderFactory>(environment.configuration.integer(
            Configuration::NetworkTimeoutMs, NetworkLoader::DefaultTimeoutMs));
    // Answers name their relations and categories under the configured bases.
    NetflixXMLUtilV2::setBases(environment.configuration.value(Configuration::RestBase),
                               environment.configuration.value(Configuration::SchemaBase),
                               environment.configuration.value(Configuration::CategoryBase2));
    ConvertUtil::setImageHost(environment.configuration.value(Configuration::ReviewsImageHost));
    // The pictures are fetched over the same network and clock as the answers.
    ImageCache::configure(environment.loaderFactory, environment.clock,
                          qint64(environment.configuration.integer(Configuration::PicturesDiskLimitMb, 100)) * 1024
                                  * 1024);
    installed() = std::move(environment);
}

const ServiceEnvironment &ServiceEnvironment::current()
{
    if (!installed()) {
        ServiceEnvironment defaults;
        defaults.configuration = Configuration::fromValues({});
        install(std::move(defaults));
    }
    // A later install assigns into the same optional, so a reference handed out earlier then shows
    // the new values.
    return *installed();
}
