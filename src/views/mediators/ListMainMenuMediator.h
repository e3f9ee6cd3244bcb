#pragma once

#include "framework/Mediator.h"
#include "platform/HardwareKeys.h"
#include "views/components/AdvertisementBanner.h"

#include <QPointer>
#include <QString>
#include <QUrl>

class ApplicationStateModel;
class AuthenticationModel;
class CloseAlertEvent;
class Injector;
class ListMainMenuView;
class ModelUpdateEvent;
class QItemSelection;
class SystemErrorEvent;
class TouchInteractionFilter;

// The tablet's side menu: the sections the account can use, the overlay menu, and in landscape
// an advertisement over the screen's holder whose links open in the browser.
class ListMainMenuMediator : public Mediator
{
    Q_OBJECT

public:
    ListMainMenuMediator(ListMainMenuView &view, Injector &injector);
    ~ListMainMenuMediator() override;

    // Null in portrait and outside registration.
    WebView *webView() const { return _banner.webView(); }
    QUrl advertisementAddress() const { return _advertisementAddress; }

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void buildList();
    bool handleKey(HardwareKeys::Key key, HardwareKeys::Phase phase);

    void _onList_SelectionChangeHandler(const QItemSelection &selected);
    void _onList_TouchInteractionStartedHandler();
    void _onView_StateChangeHandler(const QString &state);
    void _onCreditsButton_ClickHandler();
    void _onLogoutButton_ClickHandler();
    void _onSession_TimeErrorHandler(const SystemErrorEvent &event);
    // The session's notice that the sign-in is not kept beyond this run, shown once.
    void _onSession_StoreNoticeHandler(const SystemErrorEvent &event);
    void showStoreNotice();
    void _onSession_ListChangeHandler(const ModelUpdateEvent &event);
    void _onSession_LogoutCompleteHandler(const ModelUpdateEvent &event);
    void _onErrorContainer_CloseHandler(const CloseAlertEvent &event);

    QPointer<ListMainMenuView> _view;
    AuthenticationModel &_authenticationModel;
    ApplicationStateModel &_stateModel;
    QPointer<TouchInteractionFilter> _touchFilter;
    const QUrl _advertisementAddress;
    AdvertisementBanner _banner;

    const QString _searchIcon;
    const QString _peopleIcon;
    const QString _browseIcon;
    const QString _recommendationsIcon;
    const QString _instantIcon;
    const QString _discIcon;
    const QString _watchedIcon;
    const QString _savedInstantIcon;
    const QString _savedDiscIcon;
    const QString _atHomeIcon;
    const QString _shippedIcon;
    const QString _returnedIcon;
};
