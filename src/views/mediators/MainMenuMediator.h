#pragma once

#include "framework/Mediator.h"
#include "platform/HardwareKeys.h"
#include "platform/TouchInteractionFilter.h"
#include "views/components/AdvertisementBanner.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

class ApplicationStateModel;
class AuthenticationModel;
class CloseAlertEvent;
class Configuration;
class Injector;
class MainMenuView;
class SystemErrorEvent;
class ViewNavigator;

// The phone's home screen: each section button moves to its screen, the overlay menu offers
// credits and logout, and an advertisement is drawn over the holder while the screen is the
// active one. Everything is set up when the screen registers and again whenever its navigator
// activates it (set-up is idempotent), and torn down when it is deactivated or removed.
class MainMenuMediator : public Mediator
{
    Q_OBJECT

public:
    MainMenuMediator(MainMenuView &view, Injector &injector);

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void setUp();
    void tearDown();
    void wireButtons();
    void updateDiscButtons();
    bool onKey(HardwareKeys::Key key, HardwareKeys::Phase phase);
    void onTimeError(const SystemErrorEvent &event);
    // The session's notice that the sign-in is not kept beyond this run, shown once.
    void onStoreNotice(const SystemErrorEvent &event);
    void showStoreNotice();
    void onAlertClose(const CloseAlertEvent &event);

    MainMenuView &_view;
    AuthenticationModel &_authenticationModel;
    ApplicationStateModel &_stateModel;
    HardwareKeys &_hardwareKeys;
    const Configuration &_configuration;

    QPointer<ViewNavigator> _navigator;
    bool _isSetUp = false;
    // What the set-up connected, so the tear-down takes back exactly that.
    QList<QMetaObject::Connection> _connections;
    // Lives in the screen's grid, so it may go with the screen.
    QPointer<TouchInteractionFilter> _touchFilter;
    AdvertisementBanner _banner;
};
