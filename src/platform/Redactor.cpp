/*
 * Redaction runs in two passes: a pattern blanks the values of known OAuth parameters, then a
 * plain search blanks the registered secrets wherever they stand. The message handler sends log
 * text through the same function before passing it on. One mutex guards the secret list and the
 * handler's installation; since redact() takes it too, code holding it must not log once the
 * filter is installed.
 */
#include "platform/Redactor.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

QMutex secretsMutex;
QStringList secrets; // longest first, so a secret that contains another is replaced whole

QtMessageHandler previousHandler = nullptr;
bool filterInstalled = false;

// name, then "=" (or its percent-encoded forms) and an optional quote, then the value up to the
// next separator, quote, space or encoded "&".
const QRegularExpression &oauthValue()
{
    // The separator is kept and the value ends before the next one: "oauth_token=abc&x=1" becomes
    // "oauth_token=(REDACTED)&x=1".
    static const QRegularExpression re(
        QStringLiteral("(oauth_(?:token_secret|token|signature|consumer_key))"
                       "((?:=|%3D|%253D)\"?)"
                       "((?:(?!%26|%2526)[^&\\s\"'#<>;,])+)"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

void redactingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString clean = Redactor::redact(message);
    if (previousHandler)
        previousHandler(type, context, clean);
    else
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, clean)));
}

} // namespace

QString Redactor::redact(const QString &text)
{
    QString out = text;
    out.replace(oauthValue(), QStringLiteral("\\1\\2") + Mark);

    const QMutexLocker lock(&secretsMutex);
    for (const QString &secret : std::as_const(secrets))
        out.replace(secret, Mark);
    return out;
}

void Redactor::addSecret(const QString &secret)
{
    if (secret.isEmpty())
        return;
    // For "a b/c" the four forms are "a b/c", "a%20b%2Fc", "a%2520b%252Fc" and "a+b%2Fc".
    const QByteArray once = QUrl::toPercentEncoding(secret);
    const QStringList forms = {
        secret,
        QString::fromLatin1(once),
        QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(once))),
        // form encoding writes a space as "+"
        QString::fromLatin1(QUrl::toPercentEncoding(secret, " ")).replace(u' ', u'+'),
    };

    const QMutexLocker lock(&secretsMutex);
    for (const QString &form : forms) {
        if (!secrets.contains(form))
            secrets.append(form);
    }
    // With "abc" ahead of "abcdef", the longer secret would leave "def" readable.
    std::stable_sort(secrets.begin(), secrets.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
}

void Redactor::installMessageFilter()
{
    // Held across the installation, so a message from another thread waits in redact() until
    // previousHandler is set.
    const QMutexLocker lock(&secretsMutex);
    if (filterInstalled)
        return;
    filterInstalled = true;
    previousHandler = qInstallMessageHandler(redactingHandler);
}
