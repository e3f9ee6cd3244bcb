#pragma once

#include "platform/Loader.h"

#include <memory>

class QNetworkAccessManager;

// Makes NetworkLoaders that share one network access manager and one timeout.
class NetworkLoaderFactory : public LoaderFactory
{
public:
    explicit NetworkLoaderFactory(int timeoutMs);
    ~NetworkLoaderFactory() override;

    Loader *createLoader(QObject *parent) override;

private:
    std::unique_ptr<QNetworkAccessManager> _manager;
    int _timeoutMs;
};
