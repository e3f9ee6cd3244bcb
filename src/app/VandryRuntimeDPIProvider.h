#pragma once

#include "platform/RuntimeDPIProvider.h"

#include <QSize>
#include <QString>

class Device;

// The application's density class: 160, 240 or 320. A few devices report a density that would
// put them in the 160 class although their screens want the 240 pictures; those exact reports
// are corrected, every other one gets the default classification.
class VandryRuntimeDPIProvider : public RuntimeDPIProvider
{
public:
    // The device must outlive the provider; it is read afresh at every query.
    explicit VandryRuntimeDPIProvider(const Device &device) : _device(device) { }

    int runtimeDPI() const override;

    static int classify(int dpi, QSize resolution, const QString &manufacturer);

private:
    const Device &_device;
};
