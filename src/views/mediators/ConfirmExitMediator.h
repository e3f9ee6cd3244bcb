#pragma once

#include "framework/Mediator.h"

class ApplicationStateModel;
class ConfirmExitWindow;
class Device;
class Injector;

// Yes leaves the application at once; no closes the window.
class ConfirmExitMediator : public Mediator
{
    Q_OBJECT

public:
    ConfirmExitMediator(ConfirmExitWindow &window, Injector &injector);

protected:
    void onRegister() override;
    void onRemove() override;

private:
    ConfirmExitWindow &_window;
    ApplicationStateModel &_stateModel;
    Device &_device;
};
