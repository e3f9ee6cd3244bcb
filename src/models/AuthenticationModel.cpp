/*
 * Carries the sign-in from stored credentials to a loaded queue by dispatching requests on the bus
 * and moving on when tokenReceived(), setAccessToken() or userReceived() is called with the
 * outcome. startLoadingProcess() goes to getUser() if an access token exists and to getToken() if
 * not; an accepted user leads through the queue preloads to LOADING_COMPLETE. Failures lead back
 * to getToken(), some after clearApplicationData(), or end in an AUTH_ERROR. A request may be
 * answered inside its own dispatch, so flags and listeners are set before it goes out.
 */
#include "models/AuthenticationModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "platform/KeyValueStore.h"
#include "utils/TransformUtil.h"
#include "utils/ViewUtil.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/services/ServiceStorage.h"
#include "webapis/vo/NetflixUser.h"

using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<NetflixUser> readUser(const KeyValueStore &store)
{
    const QVariant value = store.value(AuthenticationModel::APPLICATION_USER);
    if (value.typeId() != QMetaType::QVariantMap)
        return nullptr;
    auto user = std::make_shared<NetflixUser>(NetflixUser::fromRecord(value.toMap()));
    // Without an id the record cannot tell whether the next subscriber is the same one.
    return user->userId.isEmpty() ? nullptr : user;
}

// An invalid QVariant rather than one holding a null pointer, so isValid() alone tells a listener
// whether there is a subscriber.
QVariant userValue(const std::shared_ptr<NetflixUser> &user)
{
    return user ? QVariant::fromValue(user) : QVariant();
}

} // namespace

// _user is read out of _store, so _store has to be declared, and with that initialised, ahead of
// it.
AuthenticationModel::AuthenticationModel(Injector &injector)
    : _bus(injector.get<EventDispatcher>()), _store(injector.get<KeyValueStore>()), _user(readUser(_store))
{
}

AuthenticationModel::~AuthenticationModel()
{
    _bus.removeAllEventListeners(this);
}

void AuthenticationModel::announce(const QString &type, const QVariant &value)
{
    _bus.dispatchEvent(ModelUpdateEvent(type, value));
}

void AuthenticationModel::startLoadingProcess()
{
    // The credential store may have been replaced since the last start.
    QObject::disconnect(_secretConnection);
    QObject::disconnect(_secretRemovalConnection);
    // _lifetime is the context object, so these connections end with it and the captured this is
    // not used afterwards. The disconnects above keep a repeated start from connecting twice.
    _secretConnection = QObject::connect(&ServiceStorage::getInstance(), &ServiceStorage::secretNotKept, &_lifetime,
                                         [this](SecretStore::Result result) { secretNotKept(result); });
    _secretRemovalConnection = QObject::connect(&ServiceStorage::getInstance(), &ServiceStorage::secretNotRemoved,
                                                &_lifetime, [this] { secretNotRemoved(); });
    ServiceStorage::getInstance().whenReady(&_lifetime, [this] {
        if (ServiceStorage::getInstance().accessTokenExists())
            getUser();
        else
            getToken();
    });
}

void AuthenticationModel::secretNotKept(SecretStore::Result result)
{
    // exchange() returns the old value while setting the flag: the first report reads false and
    // goes on, later ones read true and stop, whatever their result.
    if (std::exchange(_storeNoticeGiven, true))
        return;
    const QString why = result == SecretStore::Result::Failed
            ? u"the desktop's keyring did not take it (its password prompt may have been cancelled)"_s
            : u"no keyring answered on this desktop"_s;
    _storeNotice = ServiceFault(u"secretStoreError"_s, u"Sign-in Not Stored"_s,
                                u"The sign-in will not be remembered after this run: "_s + why
                                        + u". The next start asks you to sign in again."_s);
    // A copy, so the event does not depend on _storeNotice if a listener drops or replaces it
    // during the dispatch.
    const ServiceFault fault = *_storeNotice;
    _bus.dispatchEvent(SystemErrorEvent(SystemErrorEvent::SECRET_STORE_ERROR, fault, fault.faultDetail()));
}

// Unlike secretNotKept() this has no once-only guard: each report replaces _storeNotice and is
// announced.
void AuthenticationModel::secretNotRemoved()
{
    _storeNotice = ServiceFault(u"secretStoreError"_s, u"Sign-in Not Removed"_s,
                                u"The desktop's keyring did not let the sign-out remove the sign-in it holds. "
                                u"The next start removes it again."_s);
    const ServiceFault fault = *_storeNotice;
    _bus.dispatchEvent(SystemErrorEvent(SystemErrorEvent::SECRET_STORE_ERROR, fault, fault.faultDetail()));
}

void AuthenticationModel::getToken()
{
    // Raised before the request: a call that fails before it is sent answers inside the dispatch.
    _receivedToken = false;
    setLoadingToken(true);
    _bus.dispatchEvent(RequestDataEvent(RequestDataEvent::GET_TOKEN));
}

void AuthenticationModel::tokenReceived(bool success, bool accessTokenExists, const NetflixFaultEvent *fault)
{
    setLoadingToken(false);
    _receivedToken = success;
    announce(ModelUpdateEvent::TOKEN_MODEL_CHANGE, _receivedToken);
    if (success) {
        if (accessTokenExists)
            getUser();
        else
            announce(ModelUpdateEvent::NEEDS_LOGIN, {});
        return;
    }
    if (!_previouslyFailed) {
        // Once per run, quietly, from a clean slate: a stale stored credential is the usual cause.
        _previouslyFailed = true;
        // The flag is up before the retry because getToken() may fail within its own dispatch and
        // come back here; that second failure then ends in dispatchAuthError() instead of another
        // round.
        clearApplicationData();
        getToken();
        return;
    }
    dispatchAuthError(fault);
}

void AuthenticationModel::getAccessToken()
{
    _receivedAccessToken = false;
    setLoadingAccessToken(true);
    _bus.dispatchEvent(RequestDataEvent(RequestDataEvent::GET_ACCESS_TOKEN));
}

void AuthenticationModel::setAccessToken(bool success)
{
    setLoadingAccessToken(false);
    _receivedAccessToken = success;
    // Only success drops the refusal here, so one kept by userReceived() outlasts a failed
    // attempt.
    if (success)
        _refusedSignIn.reset();
    announce(ModelUpdateEvent::ACCESS_TOKEN_MODEL_CHANGE, _receivedAccessToken);
    if (success)
        getUser();
    else
        getToken(); // the refused request token is spent: the next login page needs a new one
}

void AuthenticationModel::getUser()
{
    _receivedUser = false;
    setLoadingUser(true);
    _bus.dispatchEvent(RequestDataEvent(RequestDataEvent::GET_USER));
}

void AuthenticationModel::setLoadingToken(bool loading)
{
    _loadingToken = loading;
    announce(ModelUpdateEvent::TOKEN_MODEL_LOADING_CHANGE, _loadingToken);
}

void AuthenticationModel::setLoadingAccessToken(bool loading)
{
    _loadingAccessToken = loading;
    announce(ModelUpdateEvent::ACCESS_TOKEN_MODEL_LOADING_CHANGE, _loadingAccessToken);
}

void AuthenticationModel::setLoadingUser(bool loading)
{
    _loadingUser = loading;
    announce(ModelUpdateEvent::USER_MODEL_LOADING_CHANGE, _loadingUser);
}

// A null user does not always end the sign-in. With a 401 it starts over; with another fault a
// subscriber already held is kept, so a timeout with a stored user still reaches the preload. Only
// when none is held does the fault end in an AUTH_ERROR.
void AuthenticationModel::userReceived(std::shared_ptr<NetflixUser> user, const NetflixFaultEvent *fault)
{
    setLoadingUser(false);
    if (!user && fault && fault->fault().httpStatus() == 401) {
        // Still refused after the clock check: the stored token is no longer valid, and going on
        // with the stored subscriber would only fail at every later request.
        _refusedSignIn = fault->fault();
        // _refusedSignIn is set already and is not touched by the clearing, so the reason is still
        // held when a new login is asked for.
        clearApplicationData();
        _receivedUser = false;
        announce(ModelUpdateEvent::USER_MODEL_CHANGE, {});
        getToken();
        return;
    }
    if (user) {
        // The clearing goes out before the new user is set and announced; the same id again leaves
        // the models as they are.
        if (!_user || user->userId != _user->userId)
            _bus.dispatchEvent(SetDataEvent(SetDataEvent::CLEAR_MODELS));
        _user = std::move(user);
    }
    _store.setValue(APPLICATION_USER, _user ? QVariant(_user->toRecord()) : QVariant());
    if (_user) {
        _receivedUser = true;
        announce(ModelUpdateEvent::USER_MODEL_CHANGE, userValue(_user));
        // An account with 0 discs skips the disc queue and waits for the instant queue alone; with
        // 1 or more the disc queue comes first.
        startPreload(_user->accountMaxNumberOfDiscs > 0);
        return;
    }
    _receivedUser = false;
    announce(ModelUpdateEvent::USER_MODEL_CHANGE, {});
    dispatchAuthError(fault);
}

// One preload is waited for at a time: the disc queue's notice calls this again with false, and
// the instant queue's notice ends the chain.
void AuthenticationModel::startPreload(bool disc)
{
    // A listener left waiting by a failed preload of an earlier sign-in must not complete this one.
    stopPreloads();
    // Listening first: a queue model may set its page within the request's dispatch.
    if (disc) {
        _bus.addEventListener(ModelUpdateEvent::DISC_QUEUE_MODEL_CHANGE, this,
                              &AuthenticationModel::_onDiscQueueModel_ChangeHandler);
        _bus.dispatchEvent(RequestDataEvent(RequestDataEvent::INITIAL_LOAD_DISC_QUEUE_DATA));
    } else {
        _bus.addEventListener(ModelUpdateEvent::INSTANT_QUEUE_MODEL_CHANGE, this,
                              &AuthenticationModel::_onInstantQueueModel_ChangeHandler);
        _bus.dispatchEvent(RequestDataEvent(RequestDataEvent::INITIAL_LOAD_INSTANT_QUEUE_DATA));
    }
}

void AuthenticationModel::stopPreloads()
{
    _bus.removeEventListener(ModelUpdateEvent::DISC_QUEUE_MODEL_CHANGE, this,
                             &AuthenticationModel::_onDiscQueueModel_ChangeHandler);
    _bus.removeEventListener(ModelUpdateEvent::INSTANT_QUEUE_MODEL_CHANGE, this,
                             &AuthenticationModel::_onInstantQueueModel_ChangeHandler);
}

void AuthenticationModel::_onDiscQueueModel_ChangeHandler(const ModelUpdateEvent &)
{
    startPreload(false);
}

void AuthenticationModel::_onInstantQueueModel_ChangeHandler(const ModelUpdateEvent &)
{
    // Removed before the announcement, so later changes to the instant queue do not report the
    // loading as complete again.
    stopPreloads();
    _loadingComplete = true;
    announce(ModelUpdateEvent::LOADING_COMPLETE, true);
}

// Without a fault a general one is made up, so AUTH_ERROR carries a fault either way.
void AuthenticationModel::dispatchAuthError(const NetflixFaultEvent *fault)
{
    if (fault) {
        _bus.dispatchEvent(SystemErrorEvent(SystemErrorEvent::AUTH_ERROR, fault->fault(),
                                            TransformUtil::transformErrorDetailToError(*fault)));
        return;
    }
    const ServiceFault unknown(u"fault"_s, u"Authentication Error"_s);
    _bus.dispatchEvent(SystemErrorEvent(SystemErrorEvent::AUTH_ERROR, unknown,
                                        TransformUtil::transformErrorDetailToError(unknown)));
}

void AuthenticationModel::clearApplicationData()
{
    // The sign-in that leaves ends here: no queue notice may complete it, and its requests, its
    // sign-in calls among them, are cancelled before the credentials go.
    stopPreloads();
    _bus.dispatchEvent(SetDataEvent(SetDataEvent::CANCEL_SIGN_IN_REQUESTS));
    _bus.dispatchEvent(RequestDataEvent(RequestDataEvent::LOGOUT_USER));
    // With no user held, userReceived() treats the next subscriber as new and sends CLEAR_MODELS,
    // which this method does not do itself.
    _user.reset();
    // Clears the store as a whole rather than only APPLICATION_USER.
    _store.clear();
    // A cancelled call answers nothing that would end its loading.
    if (_loadingToken)
        setLoadingToken(false);
    if (_loadingAccessToken)
        setLoadingAccessToken(false);
    if (_loadingUser)
        setLoadingUser(false);
}

// CLEAR_MODELS is sent at once here instead of waiting for the next user to arrive.
// LOGOUT_COMPLETE comes last, after the user, the store and the models have been dealt with.
void AuthenticationModel::logoutUser()
{
    clearApplicationData();
    _bus.dispatchEvent(SetDataEvent(SetDataEvent::CLEAR_MODELS));
    _loadingComplete = false;
    announce(ModelUpdateEvent::LOGOUT_COMPLETE, {});
}

// Nothing is returned here; setFailureNotice() takes the text and keeps it before announcing it.
void AuthenticationModel::getFailureNotice()
{
    _bus.dispatchEvent(TrackEvent(TrackEvent::EVENT, ViewUtil::LOADING_VIEW, u"loading"_s, u"failedLoading"_s));
    _bus.dispatchEvent(RequestDataEvent(RequestDataEvent::GET_FAILURE_LOADING_DATA));
}

void AuthenticationModel::setFailureNotice(const QString &notice)
{
    _loadingFailureNotice = notice;
    announce(ModelUpdateEvent::FAILURE_NOTICE_MODEL_CHANGE, _loadingFailureNotice);
}
