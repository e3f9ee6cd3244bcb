/*
 * Wires the exit window's two buttons while the mediator is registered: one click ends the
 * application through the device, the other has the state model remove the window.
 */
#include "views/mediators/ConfirmExitMediator.h"

#include "framework/Injector.h"
#include "models/ApplicationStateModel.h"
#include "platform/Device.h"
#include "views/windows/ConfirmExitWindow.h"

#include <QPushButton>

ConfirmExitMediator::ConfirmExitMediator(ConfirmExitWindow &window, Injector &injector)
    : _window(window), _stateModel(injector.get<ApplicationStateModel>()), _device(injector.get<Device>())
{
}

void ConfirmExitMediator::onRegister()
{
    connect(_window.yesButton, &QPushButton::clicked, this, [this] { _device.exitApplication(); });
    connect(_window.noButton, &QPushButton::clicked, this, [this] { _stateModel.removeWindow(&_window); });
}

void ConfirmExitMediator::onRemove()
{
    // The null signal and slot match every connection from this button to this mediator, the
    // lambda included, so no connection handle is kept.
    disconnect(_window.yesButton, nullptr, this, nullptr);
    disconnect(_window.noButton, nullptr, this, nullptr);
}
