#pragma once

#include <QString>

// A request token or an access token. The secret signs, it is never sent.
class OAuthToken
{
public:
    OAuthToken() = default;
    OAuthToken(QString key, QString secret) : _key(std::move(key)), _secret(std::move(secret)) { }

    const QString &key() const { return _key; }
    void setKey(const QString &key) { _key = key; }
    const QString &secret() const { return _secret; }
    void setSecret(const QString &secret) { _secret = secret; }

    bool isEmpty() const { return _key.isEmpty() && _secret.isEmpty(); }

private:
    QString _key;
    QString _secret;
};
