/*
 * Fills the credits screen and turns its link buttons into page openings. Each link button passes
 * a configuration key to one shared method, which looks up the address, hands it to the opener and
 * reports a refusal in the screen's error alert. Errors sent over the bus for this screen end in
 * the same alert, and closing it gives the focus back to the view.
 */
#include "views/mediators/CreditsMediator.h"

#include "events/CloseAlertEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/ApplicationStateModel.h"
#include "platform/Configuration.h"
#include "platform/UrlOpener.h"
#include "utils/ViewUtil.h"
#include "views/CreditsView.h"
#include "views/components/ErrorAlert.h"
#include "webapis/vo/ServiceFault.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

CreditsMediator::CreditsMediator(CreditsView &view, Injector &injector)
    : _view(&view), _stateModel(injector.get<ApplicationStateModel>())
{
}

QString CreditsMediator::creditsText()
{
    return u"Vandry is written in C++ on a cross-platform runtime and widget toolkit; our thanks go to their "
           "makers and the community around them. The service's web API is provided by the disc and streaming "
           "service itself, through its open API client library. Vandry was developed by Ansel Quarrie of "
           "Tarnwick Labs and Quarrie Software, and designed by Bette Lindqvar of Lindqvar Design and Hollowmere "
           "Studio.\n\nQuestions or comments? Post them on the Tarnwick blog, or write to the developer directly."_s;
}

void CreditsMediator::onRegister()
{
    bus().dispatchEvent(TrackEvent(TrackEvent::PAGE, ViewUtil::CREDITS_VIEW));
    _view->textLabel->setText(creditsText());

    connect(_view->homeButton, &QPushButton::clicked, this, &CreditsMediator::_onHomeButton_ClickHandler);
    // The lambdas bind the key, not the address, so the configuration is asked at each click.
    connect(_view->blogButton, &QPushButton::clicked, this, [this] { openPage(Configuration::BlogUrl); });
    connect(_view->releaseNotesButton, &QPushButton::clicked, this,
            [this] { openPage(Configuration::ReleaseNotesUrl); });
    connect(_view->apiButton, &QPushButton::clicked, this, [this] { openPage(Configuration::ApiProjectUrl); });
    connect(_view->tarnwickButton, &QPushButton::clicked, this, [this] { openPage(Configuration::MakerHomeUrl); });
    _view->errorContainer->addEventListener(CloseAlertEvent::CLOSE, this,
                                            &CreditsMediator::_onErrorContainer_CloseHandler);
    bus().addEventListener(SystemErrorEvent::CREDITS_ERROR, this, &CreditsMediator::_onCredits_ErrorHandler);
}

void CreditsMediator::onRemove()
{
    // Null when the view is already being destroyed.
    if (!_view)
        return;
    // Names the same buttons that registration connects; a button added there belongs in this list
    // too, or its clicks still arrive after removal.
    for (QPushButton *button : {_view->homeButton, _view->blogButton, _view->releaseNotesButton, _view->apiButton,
                                _view->tarnwickButton})
        disconnect(button, nullptr, this, nullptr);
    _view->errorContainer->removeAllEventListeners(this);
}

// Tries the address first and sorts the failure afterwards, by scheme, into one of two messages.
void CreditsMediator::openPage(const QString &key)
{
    if (!isRegistered())
        return;
    const QUrl address = injector().get<Configuration>().url(key);
    // Used twice: as the schemes the opener may take, and below to tell a failed web address from
    // a setting that holds none.
    const QStringList web{u"http"_s, u"https"_s};
    if (injector().get<UrlOpener>().open(address, web))
        return;
    // A web address refused is the desktop's doing: nothing set up to open it with.
    if (web.contains(address.scheme(), Qt::CaseInsensitive)) {
        // An https address that the opener refuses ends here. An ftp address, or an empty one with
        // no scheme, goes on to the message about the settings.
        _view->errorContainer->showOpenFailure(address);
        return;
    }
    _view->errorContainer->addError(ServiceFault(u"creditsError"_s, u"The page could not be opened"_s),
                                    u"The page could not be opened. Check the address in the settings: "_s
                                            + address.toDisplayString());
    // Shown after the error is added, so the alert has its text when it appears.
    _view->errorContainer->show();
}

void CreditsMediator::_onHomeButton_ClickHandler()
{
    if (isRegistered())
        _stateModel.moveToView(ViewUtil::MAIN_MENU_VIEW, {}, _view->homeButton);
}

void CreditsMediator::_onCredits_ErrorHandler(const SystemErrorEvent &event)
{
    _view->errorContainer->addError(event.fault(), event.details());
    _view->errorContainer->show();
}

void CreditsMediator::_onErrorContainer_CloseHandler(const CloseAlertEvent &)
{
    // The focus moves before the alert hides; Qt would otherwise pass the focus of a hidden widget
    // to the next one in the tab order.
    _view->setFocus();
    _view->errorContainer->hide();
}
