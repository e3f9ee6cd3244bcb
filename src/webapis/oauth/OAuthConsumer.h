#pragma once

#include <QString>

// The application's identity at the API. The secret signs, it is never sent.
class OAuthConsumer
{
public:
    OAuthConsumer() = default;
    OAuthConsumer(QString key, QString secret) : _key(std::move(key)), _secret(std::move(secret)) { }

    const QString &key() const { return _key; }
    void setKey(const QString &key) { _key = key; }
    const QString &secret() const { return _secret; }
    void setSecret(const QString &secret) { _secret = secret; }

    bool isEmpty() const { return _key.isEmpty() && _secret.isEmpty(); }

private:
    QString _key;
    QString _secret;
};
