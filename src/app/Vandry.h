#pragma once

#include "app/VandryContext.h"
#include "app/VandryRuntimeDPIProvider.h"

#include <QWidget>

#include <memory>

class Device;

// The root view of the whole application. It has no children of its own: the application's
// mediator adds the navigators, the screens and the pop-up windows. Its context starts the first
// time it is shown.
class Vandry : public QWidget
{
    Q_OBJECT

public:
    // The device must outlive the application.
    explicit Vandry(Device &device, QWidget *parent = nullptr);
    ~Vandry() override;

    VandryContext &context() { return *_context; }
    // 160, 240 or 320.
    int applicationDPI() const { return _dpiProvider.runtimeDPI(); }

private:
    VandryRuntimeDPIProvider _dpiProvider;
    // Destroyed while this is still a widget, so the mediators leave before their view.
    std::unique_ptr<VandryContext> _context;
};
