#pragma once

#include "platform/SecretStore.h"
#include "webapis/vo/ServiceFault.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class EventDispatcher;
class Injector;
class KeyValueStore;
class ModelUpdateEvent;
class NetflixFaultEvent;
class NetflixUser;

// The session: the held subscriber and the progress of the sign-in sequence (request token, login
// page, access token, subscriber record, the two queue preloads). Each step is announced on the
// bus as a ModelUpdateEvent; listeners read the getters. The subscriber is kept in the application
// store under "applicationUser", so the next run starts with the subscriber of this one.
class AuthenticationModel
{
public:
    static inline const QString APPLICATION_USER = QStringLiteral("applicationUser");
    static inline const QString SIGN_IN_REFUSED =
        QStringLiteral("The service refused the stored sign-in; please sign in again");

    // Dispatches on the injector's EventDispatcher and stores in its KeyValueStore.
    explicit AuthenticationModel(Injector &injector);
    ~AuthenticationModel();
    AuthenticationModel(const AuthenticationModel &) = delete;
    AuthenticationModel &operator=(const AuthenticationModel &) = delete;

    const std::shared_ptr<NetflixUser> &user() const { return _user; }
    bool loadingToken() const { return _loadingToken; }
    bool receivedToken() const { return _receivedToken; }
    bool loadingAccessToken() const { return _loadingAccessToken; }
    bool receivedAccessToken() const { return _receivedAccessToken; }
    bool loadingUser() const { return _loadingUser; }
    bool receivedUser() const { return _receivedUser; }
    // Both preloads ended; cleared by a logout only.
    bool loadingComplete() const { return _loadingComplete; }
    const QString &loadingFailureNotice() const { return _loadingFailureNotice; }
    // The fault of a stored sign-in the service no longer takes, which sent the subscriber back to
    // the login page; kept until the next access token, so the login screen can say why.
    const std::optional<ServiceFault> &refusedSignIn() const { return _refusedSignIn; }

    // Once in a run, when the sign-in's secret could not be kept beyond it, and whenever a
    // sign-out could not remove it: announced as a SystemErrorEvent "secretStoreError", and held
    // until a screen takes it to show.
    std::optional<ServiceFault> takeStoreNotice() { return std::exchange(_storeNotice, std::nullopt); }

    // The subscriber record when the client holds an access token, else a request token. Waits
    // until the credential store has restored its token.
    void startLoadingProcess();
    void getToken();
    void getAccessToken();
    void getUser();

    // The answers, as the sign-in service hands them over.
    void tokenReceived(bool success, bool accessTokenExists = false, const NetflixFaultEvent *fault = nullptr);
    void setAccessToken(bool success);
    void userReceived(std::shared_ptr<NetflixUser> user, const NetflixFaultEvent *fault = nullptr);

    // Ends the sign-in under way: its queue preloads and every request it set going, its own
    // sign-in calls included, are cancelled; then the client forgets its credentials, the held
    // subscriber is dropped and the application store emptied. The models in memory keep their
    // data.
    void clearApplicationData();
    // clearApplicationData(), then drops every list of the subscriber held in memory and ends the
    // session, so only the loading and login screens can be shown until the next sign-in.
    void logoutUser();

    void getFailureNotice();
    void setFailureNotice(const QString &notice);

    // Parent of work in flight that ends in one of the model's operations (the failure-notice
    // fetch): it goes with the model, so nothing arrives after the model is gone.
    QObject *lifetime() { return &_lifetime; }

private:
    void announce(const QString &type, const QVariant &value);
    void setLoadingToken(bool loading);
    void setLoadingAccessToken(bool loading);
    void setLoadingUser(bool loading);
    void startPreload(bool disc);
    void stopPreloads();
    void dispatchAuthError(const NetflixFaultEvent *fault);
    void secretNotKept(SecretStore::Result result);
    void secretNotRemoved();
    void _onDiscQueueModel_ChangeHandler(const ModelUpdateEvent &event);
    void _onInstantQueueModel_ChangeHandler(const ModelUpdateEvent &event);

    EventDispatcher &_bus;
    KeyValueStore &_store;
    // Context of the wait for the credential store: nothing runs after the model is gone.
    QObject _lifetime;
    std::shared_ptr<NetflixUser> _user;
    bool _loadingToken = false;
    bool _receivedToken = false;
    bool _loadingAccessToken = false;
    bool _receivedAccessToken = false;
    bool _loadingUser = false;
    bool _receivedUser = false;
    bool _loadingComplete = false;
    QString _loadingFailureNotice;
    std::optional<ServiceFault> _refusedSignIn;
    std::optional<ServiceFault> _storeNotice;
    bool _storeNoticeGiven = false;
    QMetaObject::Connection _secretConnection;
    QMetaObject::Connection _secretRemovalConnection;
    // The one silent retry of a failed request token in this run has been used.
    bool _previouslyFailed = false;
};
