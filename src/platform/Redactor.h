#pragma once

#include <QString>

// The one redaction every trace and every message goes through: the values of oauth_token,
// oauth_token_secret, oauth_signature and oauth_consumer_key in URLs, query strings, form bodies
// and Authorization headers (plain or percent-encoded), and every registered secret (also in its
// percent-encoded forms), are replaced by "(REDACTED)".
class Redactor
{
public:
    static QString redact(const QString &text);

    // Registers a secret as soon as it is known; it is redacted from then on. Empty texts are ignored.
    static void addSecret(const QString &secret);

    // Installs a message handler that redacts every qDebug/qInfo/qWarning/qCritical message
    // before handing it to the handler that was installed before. Installing twice does nothing.
    static void installMessageFilter();

    static inline const QString Mark = QStringLiteral("(REDACTED)");
};
