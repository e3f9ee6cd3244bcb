#pragma once

#include "framework/Mediator.h"
#include "platform/HardwareKeys.h"
#include "platform/SplitView.h"
#include "platform/ViewNavigator.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class AnalyticsTracker;
class ApplicationStateModel;
class AuthenticationModel;
class Configuration;
class Injector;
class LoaderFactory;
class MediatorMap;
class ModelUpdateEvent;
class MoveToViewEvent;
class PopUpWindowEvent;
class TrackEvent;
struct ViewEnvironment;

// The one place where screens are pushed, popped and removed: it builds the phone's navigator or
// the tablet's split view, carries out the moves the state model announces, answers the back and
// search keys, places the pop-up windows and sends the analytics hits.
//
// The state model's scroll stack is kept in step with the content navigator: a screen pushed on
// top of another adds a pair (screenPushed), a pop removes one (screenPopped), and a navigator
// emptied and refilled starts again from one pair (clearStates). A move that shows nothing and a
// back that only closes a window or the callout leave the stack alone.
class ApplicationMediator : public Mediator
{
    Q_OBJECT

public:
    // The root view is the application (Vandry); any root serves.
    ApplicationMediator(QWidget &view, Injector &injector);
    ~ApplicationMediator() override;

    bool isTablet() const { return _isTablet; }
    QString lastView() const { return _lastView; }
    ViewNavigator *contentNavigator() const { return _contentNavigator; }
    // Tablet only.
    SplitView *splitView() const { return _splitView; }
    ViewNavigator *menuNavigator() const;

protected:
    void onRegister() override;
    void onRemove() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The screen a view name pushes onto the content navigator; none for a name without a
    // screen, which is handled like "Main Menu".
    virtual ViewNavigator::Factory screenFor(const QString &viewName) const;
    // The phone's home screen and the tablet's side menu.
    virtual ViewNavigator::Factory mainMenuScreen() const;
    virtual ViewNavigator::Factory sideMenuScreen() const;

    const ViewEnvironment &environment() const { return _environment; }

private:
    void buildNavigators();
    void showFirstScreens();
    void onMoveToView(const MoveToViewEvent &event);
    void onMoveToLastView(const MoveToViewEvent &event);
    void onLoadingComplete(const ModelUpdateEvent &event);
    void onLogoutComplete(const ModelUpdateEvent &event);
    void onTrack(const TrackEvent &event);
    void onAddModalOverlay(const PopUpWindowEvent &event);
    void onAddPopupWindow(const PopUpWindowEvent &event);
    void onRemovePopupWindow(const PopUpWindowEvent &event);
    void onRemoveModalOverlay(const PopUpWindowEvent &event);
    bool onKey(HardwareKeys::Key key, HardwareKeys::Phase phase);

    // The side menu's highlight names the screen shown.
    void showScreenInSideMenu();
    void showMainMenu(QWidget *relatedObject);
    // Every screen goes; the new one is the only one, on one pair of scroll positions.
    void replaceScreens(const QString &viewName, const ViewNavigator::Factory &make, const QVariant &data,
                        ViewNavigator::Transition transition);
    void pushScreen(const QString &viewName, const ViewNavigator::Factory &make, const QVariant &data);
    void placeWindow(QWidget *window, const QString &position) const;
    void layOutNavigators();

    QWidget &_root;
    ApplicationStateModel &_stateModel;
    AuthenticationModel &_authenticationModel;
    MediatorMap &_mediatorMap;
    HardwareKeys &_hardwareKeys;
    const Configuration &_configuration;
    LoaderFactory &_loaderFactory;
    const ViewEnvironment &_environment;

    AnalyticsTracker *_tracker = nullptr;
    QString _lastView;
    bool _isTablet = false;
    QPointer<SplitView> _splitView;
    QPointer<ViewNavigator> _contentNavigator;
    // The view name of each screen held by the content navigator, bottom first.
    QStringList _contentViews;
};
