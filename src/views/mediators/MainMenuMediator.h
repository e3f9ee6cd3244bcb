#pragma once

#include "framework/Mediator.h"
#include "platform/HardwareKeys.h"
#include "platform/TouchInteractionFilter.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class ApplicationStateModel;
class AuthenticationModel;
class CloseAlertEvent;
class Configuration;
class Injector;
class MainMenuView;
class SystemErrorEvent;
class UrlOpener;
class ViewNavigator;
class WebView;

// The phone's home screen: each section button moves to its screen, the overlay menu offers
// credits and logout, and an advertisement is drawn over the holder while the screen is the
// active one. Everything is set up when the screen registers and again whenever its navigator
// activates it (set-up is idempotent), and torn down when it is deactivated or removed.
class MainMenuMediator : public Mediator
{
    Q_OBJECT

public:
    static inline const QString ADVERTISEMENT_PATH = QStringLiteral("/vandry/android/");

    MainMenuMediator(MainMenuView &view, Injector &injector);
    ~MainMenuMediator() override;

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void setUp();
    void tearDown();
    void wireButtons();
    void updateDiscButtons();
    bool onKey(HardwareKeys::Key key, HardwareKeys::Phase phase);
    void toggleMenu();
    void onTimeError(const SystemErrorEvent &event);
    void onAlertClose(const CloseAlertEvent &event);

    // The maker's site, the path, the density class and "dpi-adsense.html".
    QUrl advertisementAddress() const;
    void createAdvertisement();
    void positionAdvertisement();
    void positionAdvertisementLater();
    void hideAdvertisement();
    void showAdvertisement();
    void destroyAdvertisement();

    MainMenuView &_view;
    AuthenticationModel &_authenticationModel;
    ApplicationStateModel &_stateModel;
    HardwareKeys &_hardwareKeys;
    UrlOpener &_urlOpener;
    const Configuration &_configuration;

    QPointer<ViewNavigator> _navigator;
    bool _isSetUp = false;
    // What the set-up connected, so the tear-down takes back exactly that.
    QList<QMetaObject::Connection> _connections;
    // Lives in the screen's grid, so it may go with the screen.
    QPointer<TouchInteractionFilter> _touchFilter;
    // Its viewport is in the window's coordinates.
    WebView *_webView = nullptr;
};
