#pragma once

#include "framework/Mediator.h"

#include <QPointer>
#include <QString>

class ApplicationStateModel;
class CloseAlertEvent;
class CreditsView;
class Injector;
class SystemErrorEvent;

// Fills the credits and opens the makers' pages in the browser.
class CreditsMediator : public Mediator
{
    Q_OBJECT

public:
    CreditsMediator(CreditsView &view, Injector &injector);

    static QString creditsText();

protected:
    void onRegister() override;
    void onRemove() override;

private:
    // key is the configuration key of the page's address.
    void openPage(const QString &key);

    void _onHomeButton_ClickHandler();
    void _onCredits_ErrorHandler(const SystemErrorEvent &event);
    void _onErrorContainer_CloseHandler(const CloseAlertEvent &event);

    QPointer<CreditsView> _view;
    ApplicationStateModel &_stateModel;
};
