#pragma once

#include "platform/Configuration.h"

#include <memory>

class Clock;
class LoaderFactory;
class SecretStore;

// What every service object of the API client works with. The application installs it once at
// start; tests install their own (a fake loader factory, a held clock, a memory secret store).
class ServiceEnvironment
{
public:
    std::shared_ptr<LoaderFactory> loaderFactory;
    Configuration configuration;
    const Clock *clock = nullptr;
    // Where the access token's secret lives; also used by the default credential store.
    std::shared_ptr<SecretStore> secretStore;

    static void install(ServiceEnvironment environment);
    // The installed one; without one, the network, the stand-in defaults, the system clock and
    // the keychain. Fields left empty at install get those defaults too.
    static const ServiceEnvironment &current();
};
