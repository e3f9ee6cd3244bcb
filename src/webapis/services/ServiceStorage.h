#pragma once

#include "framework/EventDispatcher.h"
#include "platform/SecretStore.h"
#include "webapis/oauth/OAuthConsumer.h"
#include "webapis/oauth/OAuthToken.h"
#include "webapis/vo/NetflixUser.h"

#include <QObject>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

class KeyValueStore;

// The credentials every service object shares, one store per process. The access token's key,
// the subscriber id and record persist in the client's own key-value store; the token's secret
// only in the secret store. The key-value store is read once, when the storage is made; the secret
// arrives later (the secret store answers asynchronously), so callers wait for whenReady() before
// asking accessTokenExists().
class ServiceStorage : public QObject, public EventDispatcher
{
    Q_OBJECT
public:
    static inline const QString STORE_NAME = QStringLiteral("com.netflix.webapis.storage");
    static inline const QString AUTO_SAVE_KEY = QStringLiteral("autoSaveAuthorization");
    static inline const QString USER_ID_KEY = QStringLiteral("userId");
    static inline const QString ACCESS_TOKEN_KEY = QStringLiteral("accessToken");
    static inline const QString USER_KEY = QStringLiteral("user");
    // The entry of the secret store that holds the access token's secret.
    static inline const QString SECRET_KEY = QStringLiteral("com.netflix.webapis.storage/accessToken");
    // Set while the keychain still holds the secret of a token signed out: removed at the next start.
    static inline const QString SECRET_TO_REMOVE_KEY = QStringLiteral("secretToRemove");
    // Announced as a PropertyChangeEvent whenever the subscriber record changes.
    static inline const QString USER_PROPERTY = QStringLiteral("user");

    ServiceStorage(std::unique_ptr<KeyValueStore> store, std::shared_ptr<SecretStore> secrets,
                   QObject *parent = nullptr);
    ~ServiceStorage() override;

    // The process's store, made on first use over the default store file and the environment's
    // secret store, unless one was installed.
    static ServiceStorage &getInstance();
    // Replaces the process's store (null: the next getInstance makes a fresh default one).
    static void install(std::unique_ptr<ServiceStorage> storage);

    // The restore of the stored access token has finished (its secret answered or failed).
    bool isReady() const { return _ready; }
    // Runs done once the store is ready: at once when it is, else when it becomes ready, unless
    // context is gone by then.
    void whenReady(QObject *context, std::function<void()> done);

    // Consumer: the pair exists once both halves are known.
    const QString &key() const { return _key; }
    void setKey(const QString &key);
    const QString &secret() const { return _secret; }
    void setSecret(const QString &secret);
    std::optional<OAuthConsumer> consumer() const;

    // Request token and the sign-in values; memory only.
    const QString &callBackUrl() const { return _callBackUrl; }
    void setCallBackUrl(const QString &url) { _callBackUrl = url; }
    const QString &oauthToken() const { return _oauthToken; }
    void setOauthToken(const QString &key) { _oauthToken = key; }
    const QString &oauthTokenSecret() const { return _oauthTokenSecret; }
    void setOauthTokenSecret(const QString &secret);
    const QString &applicationName() const { return _applicationName; }
    void setApplicationName(const QString &name) { _applicationName = name; }
    const QString &loginURL() const { return _loginURL; }
    void setLoginURL(const QString &url) { _loginURL = url; }
    const QString &authorizationURL() const { return _authorizationURL; }
    void setAuthorizationURL(const QString &url) { _authorizationURL = url; }

    // Access token: a pair only when both halves are non-empty.
    QString token() const { return _token; }
    void setToken(const QString &key);
    QString tokenSecret() const { return _tokenSecret; }
    void setTokenSecret(const QString &secret);
    const std::optional<OAuthToken> &accessToken() const { return _accessToken; }

    const QString &userId() const { return _userId; }
    void setUserId(const QString &userId) { _userId = userId; }
    const std::shared_ptr<NetflixUser> &user() const { return _user; }
    // Announces the change and, with autoSaveAuthorization on, persists the record at once.
    void setUser(std::shared_ptr<NetflixUser> user);

    // Server clock minus local clock in milliseconds; NaN until measured. Never persisted.
    double timeOffset() const { return _timeOffset; }
    void setTimeOffset(double offsetMs) { _timeOffset = offsetMs; }
    bool hasTimeOffset() const;

    const QString &lastDiscQueueETag() const { return _lastDiscQueueETag; }
    void setLastDiscQueueETag(const QString &etag) { _lastDiscQueueETag = etag; }
    const QString &lastInstantQueueETag() const { return _lastInstantQueueETag; }
    void setLastInstantQueueETag(const QString &etag) { _lastInstantQueueETag = etag; }

    // Tracing is off unless the configuration turns it on; code can switch it off, never on
    // against the configuration.
    bool enableTraceStatements() const;
    void setEnableTraceStatements(bool on) { _traceSwitch = on; }

    bool autoSaveAuthorization() const { return _autoSaveAuthorization; }
    void setAutoSaveAuthorization(bool on);

    // A non-empty subscriber id and an access token, restored or fetched in this run.
    bool accessTokenExists() const;

    // Writes the subscriber id and the access token: its secret to the secret store, and its key
    // once the secret store has kept the secret.
    void persistAuthorization();
    // Forgets the access token, the subscriber id and record, the request token and the queue
    // ETags, and empties the persistent stores. The switch keeps its value in memory.
    void logout();

    KeyValueStore &lso() { return *_store; }

Q_SIGNALS:
    void ready();
    // The access token's secret was not kept beyond this run: the secret store refused it
    // (Failed) or no keychain answered in this run (Unavailable).
    void secretNotKept(SecretStore::Result result);
    // The keychain refused to remove the secret of the token signed out; the next start tries again.
    void secretNotRemoved();

private:
    void restore();
    void restoreSecret(const QString &tokenKey, quint64 generation);
    void markReady();
    void updateAccessToken();
    void writeUser();
    void writeAccessToken();
    void clearPersisted();
    void removeSecret();

    std::unique_ptr<KeyValueStore> _store;
    std::shared_ptr<SecretStore> _secrets;
    bool _ready = false;

    QString _key;
    QString _secret;
    QString _callBackUrl;
    QString _oauthToken;
    QString _oauthTokenSecret;
    QString _applicationName;
    QString _loginURL;
    QString _authorizationURL;
    QString _token;
    QString _tokenSecret;
    std::optional<OAuthToken> _accessToken;
    // Bumped whenever the access token is set here, so a late restore cannot undo a newer token.
    quint64 _tokenGeneration = 0;
    QString _userId;
    std::shared_ptr<NetflixUser> _user;
    double _timeOffset = std::numeric_limits<double>::quiet_NaN();
    QString _lastDiscQueueETag;
    QString _lastInstantQueueETag;
    bool _traceSwitch = true;
    bool _autoSaveAuthorization = false;
    // No keychain answered in this run: every secret written since lives in memory only.
    bool _secretsInMemory = false;
};
