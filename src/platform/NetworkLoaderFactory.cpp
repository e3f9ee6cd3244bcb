/*
 * Loaders made here borrow the factory's network access manager by raw pointer, so the factory has
 * to stay alive while they are in use.
 */
#include "platform/NetworkLoaderFactory.h"

#include "platform/NetworkLoader.h"

#include <QNetworkAccessManager>

NetworkLoaderFactory::NetworkLoaderFactory(int timeoutMs)
    : _manager(std::make_unique<QNetworkAccessManager>())
    , _timeoutMs(timeoutMs)
{
}

NetworkLoaderFactory::~NetworkLoaderFactory() = default;

Loader *NetworkLoaderFactory::createLoader(QObject *parent)
{
    auto *loader = new NetworkLoader(_manager.get(), parent);
    loader->setTimeoutMs(_timeoutMs);
    return loader;
}
