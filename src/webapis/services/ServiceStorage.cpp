/*
 * Keeps the sign-in state of the services in memory and carries part of it across runs: the token
 * key, user id and user record go to the key-value store, the token's secret to the secret store.
 * The constructor restores that state, and since the secret store answers through callbacks,
 * whenReady tells when the restore is over. A generation counter, raised at each token change,
 * lets a late answer see that its token has been replaced. Saving, logout and switching auto save
 * off all go through the same few write and clear helpers.
 */
#include "webapis/services/ServiceStorage.h"

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Redactor.h"
#include "platform/SecretStore.h"
#include "webapis/events/PropertyChangeEvent.h"
#include "webapis/services/ServiceEnvironment.h"

#include <QPointer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QString kKey = u"key"_s;
const QString kSecret = u"secret"_s;

std::unique_ptr<ServiceStorage> &instance()
{
    // Never destroyed: at exit Qt's SQL connections may be gone before it, and closing its store
    // then crashes. Every write of the store is committed when it returns, so nothing is lost.
    static auto *storage = new std::unique_ptr<ServiceStorage>;
    return *storage;
}
} // namespace

ServiceStorage::ServiceStorage(std::unique_ptr<KeyValueStore> store, std::shared_ptr<SecretStore> secrets,
                               QObject *parent)
    : QObject(parent), _store(std::move(store)), _secrets(std::move(secrets))
{
    restore();
}

ServiceStorage::~ServiceStorage() = default;

ServiceStorage &ServiceStorage::getInstance()
{
    if (!instance()) {
        const ServiceEnvironment &environment = ServiceEnvironment::current();
        instance() = std::make_unique<ServiceStorage>(std::make_unique<KeyValueStore>(STORE_NAME),
                                                      environment.secretStore);
    }
    return *instance();
}

// Destroys the storage held before, so references from getInstance must not outlive this call.
// Installing null makes the next getInstance build the default one.
void ServiceStorage::install(std::unique_ptr<ServiceStorage> storage)
{
    instance() = std::move(storage);
}

void ServiceStorage::restore()
{
    // A removal that failed in an earlier run is tried again before anything else is restored.
    if (_store->value(SECRET_TO_REMOVE_KEY).toBool())
        removeSecret();
    if (_store->isEmpty()) {
        markReady();
        return;
    }
    // Assigned directly because setAutoSaveAuthorization(true) would write the still empty user
    // id, user and token over the stored ones.
    _autoSaveAuthorization = _store->value(AUTO_SAVE_KEY).toBool();
    const QVariant userId = _store->value(USER_ID_KEY);
    if (userId.typeId() == QMetaType::QString && !userId.toString().isEmpty())
        _userId = userId.toString();
    const QVariant user = _store->value(USER_KEY);
    if (user.typeId() == QMetaType::QVariantMap)
        _user = std::make_shared<NetflixUser>(NetflixUser::fromRecord(user.toMap()));

    const QVariant stored = _store->value(ACCESS_TOKEN_KEY);
    const QVariantMap record = stored.typeId() == QMetaType::QVariantMap ? stored.toMap() : QVariantMap();
    const QString tokenKey = record.value(kKey).typeId() == QMetaType::QString ? record.value(kKey).toString()
                                                                                 : QString();
    if (record.contains(kSecret)) {
        // An older version kept the secret beside the key: move it into the secret store and
        // off the disk, whatever the secret store answers.
        const QString secret = record.value(kSecret).toString();
        QVariantMap keyOnly = record;
        keyOnly.remove(kSecret);
        _store->setValue(ACCESS_TOKEN_KEY, keyOnly);
        // A key whose secret is empty falls through to the read from the secret store; without a
        // key the restore ends with no token.
        if (!tokenKey.isEmpty() && !secret.isEmpty()) {
            Redactor::addSecret(secret);
            _token = tokenKey;
            _tokenSecret = secret;
            updateAccessToken();
            // The callback touches no member, so it needs no guard against this object being gone.
            // The token already works in memory, whatever the write answers.
            _secrets->write(SECRET_KEY, secret.toUtf8(), [](SecretStore::Result result) {
                if (result != SecretStore::Result::Stored)
                    qCWarning(lcStore) << "The access token's secret could not be moved to the secret store;"
                                          " the next start signs in again";
            });
            markReady();
            return;
        }
    }
    if (tokenKey.isEmpty()) {
        markReady();
        return;
    }
    restoreSecret(tokenKey, _tokenGeneration);
}

// The generation is the one at the start of the read. If it was 5 and setToken makes it 6 before
// the answer comes, the stored secret is ignored and the newer token stays.
void ServiceStorage::restoreSecret(const QString &tokenKey, quint64 generation)
{
    QPointer<ServiceStorage> self(this);
    _secrets->read(SECRET_KEY, [self, tokenKey, generation](SecretStore::Result result, const QByteArray &secret) {
        if (!self)
            return;
        // A token set or cleared meanwhile is newer than the one on disk.
        if (result == SecretStore::Result::Stored && !secret.isEmpty() && self->_tokenGeneration == generation) {
            const QString text = QString::fromUtf8(secret);
            Redactor::addSecret(text);
            self->_token = tokenKey;
            self->_tokenSecret = text;
            self->updateAccessToken();
        } else if (result != SecretStore::Result::Stored && result != SecretStore::Result::Missing) {
            qCWarning(lcStore) << "No secret store answered; the access token is not restored";
        }
        // Remembered because the secret store may later report Stored for a secret it holds in
        // memory only; writeAccessToken then knows not to rely on it.
        if (result == SecretStore::Result::Unavailable)
            self->_secretsInMemory = true;
        // Reached on every result, so a failed read still releases those waiting in whenReady.
        self->markReady();
    });
}

void ServiceStorage::markReady()
{
    if (_ready)
        return;
    // Set before the signal, so a slot that calls whenReady runs its callback at once instead of
    // waiting for a signal that is not sent again.
    _ready = true;
    Q_EMIT ready();
}

// Runs done before returning when the restore is over, otherwise once on the ready signal. If the
// given context is destroyed first, done is never called.
void ServiceStorage::whenReady(QObject *context, std::function<void()> done)
{
    if (_ready) {
        done();
        return;
    }
    // The lambda needs its own connection to end it, but connect returns that only after the
    // lambda is made; the shared pointer is filled in afterwards.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, &ServiceStorage::ready, context ? context : this, [connection, done = std::move(done)] {
        QObject::disconnect(*connection);
        done();
    });
}

void ServiceStorage::setKey(const QString &key)
{
    _key = key;
}

void ServiceStorage::setSecret(const QString &secret)
{
    Redactor::addSecret(secret);
    _secret = secret;
}

std::optional<OAuthConsumer> ServiceStorage::consumer() const
{
    if (_key.isEmpty() || _secret.isEmpty())
        return std::nullopt;
    return OAuthConsumer(_key, _secret);
}

void ServiceStorage::setOauthTokenSecret(const QString &secret)
{
    Redactor::addSecret(secret);
    _oauthTokenSecret = secret;
}

void ServiceStorage::setToken(const QString &key)
{
    _token = key;
    updateAccessToken();
}

void ServiceStorage::setTokenSecret(const QString &secret)
{
    Redactor::addSecret(secret);
    _tokenSecret = secret;
    updateAccessToken();
}

// Runs after every change of either half, and a token exists only while both are set. Replacing a
// pair takes two calls: after setToken the new key stands beside the old secret until
// setTokenSecret follows, so save only after both.
void ServiceStorage::updateAccessToken()
{
    ++_tokenGeneration;
    if (!_token.isEmpty() && !_tokenSecret.isEmpty())
        _accessToken = OAuthToken(_token, _tokenSecret);
    else
        _accessToken.reset();
}

void ServiceStorage::setUser(std::shared_ptr<NetflixUser> user)
{
    _user = std::move(user);
    if (_autoSaveAuthorization)
        writeUser();
    // Sent after the field is replaced and saved, so listeners that read the user back get the new
    // one.
    dispatchEvent(PropertyChangeEvent(PropertyChangeEvent::PROPERTY_CHANGE, USER_PROPERTY));
}

bool ServiceStorage::hasTimeOffset() const
{
    // NaN means not measured; 0 can't serve for that, as it is a valid offset.
    return !std::isnan(_timeOffset);
}

bool ServiceStorage::enableTraceStatements() const
{
    return _traceSwitch && ServiceEnvironment::current().configuration.flag(Configuration::Trace);
}

void ServiceStorage::setAutoSaveAuthorization(bool on)
{
    // Setting the value it already has must not rewrite the store or, for off, clear it again.
    if (on == _autoSaveAuthorization)
        return;
    _autoSaveAuthorization = on;
    if (on) {
        _store->setValue(AUTO_SAVE_KEY, true);
        _store->setValue(USER_ID_KEY, _userId.isEmpty() ? QVariant() : QVariant(_userId));
        writeUser();
        writeAccessToken();
    } else {
        // Only the saved copy goes; the user and token in memory stay usable for this run.
        clearPersisted();
    }
}

bool ServiceStorage::accessTokenExists() const
{
    return !_userId.isEmpty() && _accessToken.has_value();
}

void ServiceStorage::persistAuthorization()
{
    _store->setValue(USER_ID_KEY, _userId.isEmpty() ? QVariant() : QVariant(_userId));
    writeAccessToken();
}

// Raising the generation through updateAccessToken makes pending secret store answers drop the old
// token. The consumer key and secret and the clock offset are not the subscriber's and stay.
void ServiceStorage::logout()
{
    _token.clear();
    _tokenSecret.clear();
    updateAccessToken();
    _userId.clear();
    // Nothing of one subscriber may sign or address a request of the next.
    _oauthToken.clear();
    _oauthTokenSecret.clear();
    _lastDiscQueueETag.clear();
    _lastInstantQueueETag.clear();
    _user.reset();
    clearPersisted();
    dispatchEvent(PropertyChangeEvent(PropertyChangeEvent::PROPERTY_CHANGE, USER_PROPERTY));
}

void ServiceStorage::writeUser()
{
    _store->setValue(USER_KEY, _user ? QVariant(_user->toRecord()) : QVariant());
}

void ServiceStorage::writeAccessToken()
{
    if (!_accessToken) {
        _store->setValue(ACCESS_TOKEN_KEY, QVariant());
        _secrets->remove(SECRET_KEY, [](SecretStore::Result) { });
        return;
    }
    // The key is kept only beside its own secret: until the keychain took the new one, the one it
    // holds may be the last token's.
    _store->setValue(ACCESS_TOKEN_KEY, QVariant());
    QPointer<ServiceStorage> self(this);
    // Captured with the key because the answer may come after another setToken or a logout. If the
    // run ends before the answer, the store holds no key and the next start restores no token.
    const quint64 generation = _tokenGeneration;
    const QString key = _accessToken->key();
    _secrets->write(SECRET_KEY, _accessToken->secret().toUtf8(), [self, generation, key](SecretStore::Result result) {
        if (!self)
            return;
        // Once no keychain answered, the store keeps later secrets in memory and calls that Stored.
        if (result == SecretStore::Result::Unavailable)
            self->_secretsInMemory = true;
        if (result == SecretStore::Result::Stored && !self->_secretsInMemory) {
            // A token set, or a logout, meanwhile is newer than this one.
            if (self->_tokenGeneration == generation && self->_autoSaveAuthorization) {
                // The entry holds this token's secret now, no signed-out one.
                self->_store->setValue(SECRET_TO_REMOVE_KEY, QVariant());
                self->_store->setValue(ACCESS_TOKEN_KEY, QVariantMap{{kKey, key}});
            }
            // Also taken when the token was replaced meanwhile: its outcome no longer matters, so
            // no warning is given.
            return;
        }
        qCWarning(lcStore) << "The access token's secret is kept for this run only; the next start signs in again";
        // A Stored that went to memory only is reported as Unavailable; Failed is passed on as it
        // is.
        Q_EMIT self->secretNotKept(result == SecretStore::Result::Failed ? result : SecretStore::Result::Unavailable);
    });
}

void ServiceStorage::clearPersisted()
{
    // Cleared before the removal starts: a failed removal leaves its mark in this store, and
    // clearing afterwards would wipe it.
    _store->clear();
    removeSecret();
}

void ServiceStorage::removeSecret()
{
    QPointer<ServiceStorage> self(this);
    _secrets->remove(SECRET_KEY, [self](SecretStore::Result result) {
        if (!self)
            return;
        // Missing counts as removed, since no secret is left either way, and the mark for another
        // try is dropped.
        if (result == SecretStore::Result::Stored || result == SecretStore::Result::Missing) {
            self->_store->setValue(SECRET_TO_REMOVE_KEY, QVariant());
            return;
        }
        // Other results leave the mark as it was and send no signal.
        if (result != SecretStore::Result::Failed)
            return;
        // Tried again at the next start.
        qCWarning(lcStore) << "The keychain kept the signed-out access token's secret";
        self->_store->setValue(SECRET_TO_REMOVE_KEY, true);
        Q_EMIT self->secretNotRemoved();
    });
}
