#pragma once

#include "framework/Mediator.h"

#include <QPointer>

class CloseAlertEvent;
class ErrorAlert;
class Injector;
class LoadingView;
class ModelUpdateEvent;
class QTimer;
class SystemErrorEvent;

// Starts the sign-in sequence when the loading screen comes up and shows its progress. A stall
// (a whole period without a notice) offers a reload, and after a reload the failure notice.
class LoadingMediator : public Mediator
{
    Q_OBJECT

public:
    LoadingMediator(LoadingView &view, Injector &injector);
    ~LoadingMediator() override;

    // The stall period, ApplicationStateModel::LOADING_TIME_IN_MILLISECONDS unless a test
    // shortens it; read whenever the timer is started.
    static int stallPeriodMs();
    static void setStallPeriodMs(int ms);

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void startStallTimer();
    void restartStallTimer();
    void discardStallTimer();
    void append(const QString &text);

    void _onStallTimer_TimeoutHandler();
    void _onReloadButton_ClickedHandler();
    void _onInfoButton_ClickedHandler();
    void _onAuthenticationModel_FailureNoticeChangeHandler(const ModelUpdateEvent &event);
    void _onSystemErrorHandler(const SystemErrorEvent &event);
    void _onErrorContainer_CloseHandler(const CloseAlertEvent &event);

    QPointer<LoadingView> _loadingView;
    QPointer<ErrorAlert> _errorContainer;
    // None, or the one running timer.
    QTimer *_stallTimer = nullptr;
    bool _reloaded = false;
};
