/*
 * Follows the start-up sequence and offers a way on when it stalls. Notices from the
 * authentication and queue models append progress text and restart a single stall timer. If a
 * period passes in silence, the timer shows the reload button, or the info button once a reload
 * has been tried. An error shows the reload button at once and drops the timer. Listeners must be
 * in place before the loading process starts, since it may send notices inside the call.
 */
#include "views/mediators/LoadingMediator.h"

#include "events/CloseAlertEvent.h"
#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/ApplicationStateModel.h"
#include "models/AuthenticationModel.h"
#include "models/DiscQueueModel.h"
#include "models/InstantQueueModel.h"
#include "platform/Device.h"
#include "platform/HardwareKeys.h"
#include "platform/WebViewSource.h"
#include "utils/ViewUtil.h"
#include "views/LoadingView.h"
#include "views/components/ErrorAlert.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Shared by all instances. A new value takes effect the next time the timer starts; a period
// already running keeps its length.
int stallPeriod = ApplicationStateModel::LOADING_TIME_IN_MILLISECONDS;

// A notice of the sequence and the text it adds when its condition holds.
struct Step
{
    // A reference, so it must name a string that lives as long as the table.
    const QString &notice;
    // A plain function pointer: the table's lambdas capture nothing and get the injector on each
    // call.
    bool (*holds)(Injector &);
    QString text;
};

// Loading notices and result notices have separate rows, and a row adds text only if its condition
// holds at that moment. A loading notice sent when loading ends finds the condition false and adds
// nothing. The loading texts end without a line break, so the result completes the line: "Token
// Loading... Token Received".
const QList<Step> &steps()
{
    static const QList<Step> table = {
        {ModelUpdateEvent::TOKEN_MODEL_LOADING_CHANGE,
         [](Injector &i) { return i.get<AuthenticationModel>().loadingToken(); }, u"Token Loading... "_s},
        {ModelUpdateEvent::TOKEN_MODEL_CHANGE,
         [](Injector &i) { return i.get<AuthenticationModel>().receivedToken(); }, u"Token Received\n"_s},
        {ModelUpdateEvent::ACCESS_TOKEN_MODEL_LOADING_CHANGE,
         [](Injector &i) { return i.get<AuthenticationModel>().loadingAccessToken(); }, u"Access Token Loading... "_s},
        {ModelUpdateEvent::ACCESS_TOKEN_MODEL_CHANGE,
         [](Injector &i) { return i.get<AuthenticationModel>().receivedAccessToken(); }, u"Access Token Received\n"_s},
        {ModelUpdateEvent::USER_MODEL_LOADING_CHANGE,
         [](Injector &i) { return i.get<AuthenticationModel>().loadingUser(); }, u"User Loading... "_s},
        {ModelUpdateEvent::USER_MODEL_CHANGE,
         [](Injector &i) { return i.get<AuthenticationModel>().receivedUser(); }, u"User Received\n"_s},
        {ModelUpdateEvent::DISC_QUEUE_MODEL_LOADING_CHANGE,
         [](Injector &i) { return i.get<DiscQueueModel>().loading(); }, u"Preloading Disc Queue... "_s},
        {ModelUpdateEvent::DISC_QUEUE_MODEL_CHANGE,
         [](Injector &i) { return i.get<DiscQueueModel>().list().has_value(); }, u"Loaded.\n"_s},
        {ModelUpdateEvent::INSTANT_QUEUE_MODEL_LOADING_CHANGE,
         [](Injector &i) { return i.get<InstantQueueModel>().loading(); }, u"Preloading Instant Queue... "_s},
        {ModelUpdateEvent::INSTANT_QUEUE_MODEL_CHANGE,
         [](Injector &i) { return i.get<InstantQueueModel>().list().has_value(); }, u"Loaded.\n"_s},
    };
    return table;
}

} // namespace

LoadingMediator::LoadingMediator(LoadingView &view, Injector &)
    : _loadingView(&view), _errorContainer(view.errorContainer)
{
}

LoadingMediator::~LoadingMediator() = default;

int LoadingMediator::stallPeriodMs()
{
    return stallPeriod;
}

void LoadingMediator::setStallPeriodMs(int ms)
{
    stallPeriod = ms;
}

void LoadingMediator::onRegister()
{
    bus().dispatchEvent(TrackEvent(TrackEvent::PAGE, ViewUtil::LOADING_VIEW));

    for (const Step &step : steps()) {
        // Capturing the step by reference works because the table is static and const, so its
        // elements stay in place.
        bus().addEventListener(step.notice, this, [this, &step](const Event &) {
            // Restarted even when the condition fails: any notice shows that the sequence is still
            // moving.
            restartStallTimer();
            if (step.holds(injector()))
                append(step.text);
        });
    }
    bus().addEventListener(ModelUpdateEvent::FAILURE_NOTICE_MODEL_CHANGE, this,
                           &LoadingMediator::_onAuthenticationModel_FailureNoticeChangeHandler);
    for (const QString &type : {SystemErrorEvent::AUTH_ERROR, SystemErrorEvent::DISC_QUEUE_ERROR,
                                SystemErrorEvent::INSTANT_QUEUE_ERROR})
        bus().addEventListener(type, this, &LoadingMediator::_onSystemErrorHandler);
    _errorContainer->addEventListener(CloseAlertEvent::CLOSE, this, &LoadingMediator::_onErrorContainer_CloseHandler);
    connect(_loadingView->reloadButton, &QPushButton::clicked, this, &LoadingMediator::_onReloadButton_ClickedHandler);
    connect(_loadingView->infoButton, &QPushButton::clicked, this, &LoadingMediator::_onInfoButton_ClickedHandler);
    // Released, back and home leave at once; the press of back stays the application's.
    injector().get<HardwareKeys>().addScreenHandler(this, [this](HardwareKeys::Key key, HardwareKeys::Phase phase) {
        // Other keys, and presses, are passed on.
        if (!isRegistered() || phase != HardwareKeys::Phase::Up
            || (key != HardwareKeys::Key::Back && key != HardwareKeys::Key::Home))
            return false;
        injector().get<Device>().exitApplication();
        return true;
    });

    // The screen after this one paints before the web engine starts for its banner.
    injector().get<WebViewSource>().holdUntilPainted();
    injector().get<AuthenticationModel>().startLoadingProcess();
    // Starts a period only if no notice during the call above has already done so, which leaves a
    // running period untouched.
    startStallTimer();
}

void LoadingMediator::onRemove()
{
    discardStallTimer();
    injector().get<HardwareKeys>().removeHandlers(this);
    // Null when the view is already being destroyed.
    if (_loadingView) {
        // The null signal and slot match all connections from this button to the mediator, so no
        // handles need to be stored.
        disconnect(_loadingView->reloadButton, nullptr, this, nullptr);
        disconnect(_loadingView->infoButton, nullptr, this, nullptr);
    }
    if (_errorContainer)
        _errorContainer->removeAllEventListeners(this);
}

void LoadingMediator::startStallTimer()
{
    if (!_stallTimer)
        restartStallTimer();
}

// The timer is made on demand, because a timeout or an error discards it. Starting a running
// QTimer begins its period anew, so the full period counts from the latest call.
void LoadingMediator::restartStallTimer()
{
    if (!_stallTimer) {
        _stallTimer = new QTimer(this);
        _stallTimer->setSingleShot(true);
        connect(_stallTimer, &QTimer::timeout, this, &LoadingMediator::_onStallTimer_TimeoutHandler);
    }
    _stallTimer->start(stallPeriod);
}

void LoadingMediator::discardStallTimer()
{
    QTimer *timer = _stallTimer;
    // Cleared before the timer goes, so a later restart creates a new one instead of reviving one
    // due for deletion.
    _stallTimer = nullptr;
    if (!timer)
        return;
    timer->stop();
    // May be inside its own timeout.
    timer->deleteLater();
}

void LoadingMediator::append(const QString &text)
{
    _loadingView->loadingDetails->setText(_loadingView->loadingDetails->text() + text);
}

void LoadingMediator::_onStallTimer_TimeoutHandler()
{
    if (!isRegistered())
        return;
    // The first silent period offers a reload. Once the user has tapped it, a further silent
    // period offers the information instead; the flag is not reset here, so later stalls do the
    // same.
    if (_reloaded)
        _loadingView->infoButton->show();
    else
        _loadingView->reloadButton->show();
    // Once per start: only a notice or a reload starts the next period.
    discardStallTimer();
}

void LoadingMediator::_onReloadButton_ClickedHandler()
{
    if (!isRegistered())
        return;
    _loadingView->loadingDetails->clear();
    _loadingView->reloadButton->hide();
    _reloaded = true;
    // Before the request: one that fails before it is sent discards the timer inside the call.
    restartStallTimer();
    AuthenticationModel &session = injector().get<AuthenticationModel>();
    // The stored data is cleared before the token request, so the sequence begins again from its
    // first step.
    session.clearApplicationData();
    session.getToken();
    bus().dispatchEvent(TrackEvent(TrackEvent::EVENT, ViewUtil::LOADING_VIEW, u"Reload"_s));
}

void LoadingMediator::_onInfoButton_ClickedHandler()
{
    if (!isRegistered())
        return;
    // Only asks for the notice. Its text reaches the label through the failure notice handler, so
    // the label may be shown before it is filled.
    injector().get<AuthenticationModel>().getFailureNotice();
    _loadingView->loadingDetails->clear();
    _loadingView->infoRect->show();
    _loadingView->infoLabel->show();
}

void LoadingMediator::_onAuthenticationModel_FailureNoticeChangeHandler(const ModelUpdateEvent &)
{
    _loadingView->infoLabel->setText(injector().get<AuthenticationModel>().loadingFailureNotice());
}

void LoadingMediator::_onSystemErrorHandler(const SystemErrorEvent &event)
{
    // The error already tells the user what happened, so the reload button does not wait for the
    // stall period. A later notice from the sequence starts the timer again.
    _errorContainer->addError(event.fault(), event.details());
    _errorContainer->show();
    _loadingView->reloadButton->show();
    discardStallTimer();
}

void LoadingMediator::_onErrorContainer_CloseHandler(const CloseAlertEvent &)
{
    // Focus leaves the error box before it is hidden; otherwise Qt would choose the next widget to
    // receive it.
    _loadingView->setFocus();
    _errorContainer->hide();
}
