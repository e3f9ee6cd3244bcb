#include "app/Vandry.h"

#include "platform/Device.h"

Vandry::Vandry(Device &device, QWidget *parent)
    : QWidget(parent), _dpiProvider(device), _context(std::make_unique<VandryContext>(this))
{
    // The device measures the application through its window.
    device.setWindow(this);
}

Vandry::~Vandry() = default;
