/*
 * Checks that secrets are replaced by Redactor::Mark, first in strings handed straight to redact()
 * and then in messages logged through Qt. The second test stacks the filter on a recording handler
 * and reads what comes out underneath. Secrets and the message handler belong to the whole
 * process, so what one test registers is still there for the next.
 */
#include "platform/Redactor.h"

#include <QLoggingCategory>
#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(Redactor, SignedRequestsAndKnownSecrets)
{
    // The space, slash and plus make the three spellings differ: plain, percent-encoded
    // (tok3n%20s%2Fcret%2B) and form-encoded (tok3n+s%2Fcret%2B). The table has a row for each.
    Redactor::addSecret(QStringLiteral("tok3n s/cret+"));
    // An empty secret must be ignored: an empty string matches at every position, and "nothing to
    // hide" has to come back unchanged.
    Redactor::addSecret(QString());

    struct Case
    {
        QString in;
        QString out;
    };
    const QString R = Redactor::Mark;
    // A value ends at the separator of its own encoding level: & or # in plain text, %26 when
    // encoded once, %2526 when encoded twice, a quote in a header. Fields such as oauth_version
    // and oauth_nonce keep their values.
    const Case cases[] = {
        {QStringLiteral("http://h/users/1?oauth_consumer_key=ck&oauth_token=T1&oauth_signature=a%2Bb%3D&v=2.0"),
         u"http://h/users/1?oauth_consumer_key=" + R + u"&oauth_token=" + R + u"&oauth_signature=" + R + u"&v=2.0"},
        {QStringLiteral("oauth_signature=abc"), u"oauth_signature=" + R},
        {QStringLiteral("title_ref=x&oauth_token=T#frag"), u"title_ref=x&oauth_token=" + R + u"#frag"},
        // a signature base string: the query percent-encoded once more
        {QStringLiteral("GET&http%3A%2F%2Fh%2Fu&oauth_consumer_key%3Dck%26oauth_token%3DT1%26x%3D1"),
         u"GET&http%3A%2F%2Fh%2Fu&oauth_consumer_key%3D" + R + u"%26oauth_token%3D" + R + u"%26x%3D1"},
        {QStringLiteral("next=http%253A%252F%252Fh%253Foauth_token%253DT1%2526a%253D1"),
         u"next=http%253A%252F%252Fh%253Foauth_token%253D" + R + u"%2526a%253D1"},
        {QStringLiteral("Authorization: OAuth oauth_token=\"T1\", oauth_signature=\"s%3D\""),
         u"Authorization: OAuth oauth_token=\"" + R + u"\", oauth_signature=\"" + R + u"\""},
        {QStringLiteral("oauth_token=RT&oauth_token_secret=RS&application_name=V"),
         u"oauth_token=" + R + u"&oauth_token_secret=" + R + u"&application_name=V"},
        {QStringLiteral("oauth_version=1.0&oauth_nonce=n&oauth_timestamp=1"),
         QStringLiteral("oauth_version=1.0&oauth_nonce=n&oauth_timestamp=1")},
        {QStringLiteral("plain tok3n s/cret+ here"), u"plain " + R + u" here"},
        {u"encoded " + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("tok3n s/cret+"))), u"encoded " + R},
        {QStringLiteral("form tok3n+s%2Fcret%2B"), u"form " + R},
        {QStringLiteral("nothing to hide"), QStringLiteral("nothing to hide")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Redactor::redact(c.in), c.out) << c.in.toStdString();
}

QStringList captured;
QtMessageHandler original = nullptr;

// Passes the message on to the handler it displaced, so the test log still shows it.
void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    captured.append(message);
    if (original)
        original(type, context, message);
}

TEST(Redactor, TheMessageFilterCleansEveryMessage)
{
    // Must come before the filter, which then sits on top and hands its redacted text down to
    // capture().
    original = qInstallMessageHandler(capture);
    Redactor::installMessageFilter();
    Redactor::installMessageFilter(); // a second install must not redact twice or loop
    Redactor::addSecret(QStringLiteral("filter-secret-value"));

    qWarning().noquote() << "GET http://h/x?oauth_token=abc&oauth_signature=def failed; key filter-secret-value";
    QLoggingCategory category("vandry.test.redactor");
    qCWarning(category) << "body" << QStringLiteral("oauth_consumer_key=ck&x=1");

    ASSERT_EQ(captured.size(), 2);
    for (const QString &line : captured) {
        EXPECT_FALSE(line.contains(u"abc") || line.contains(u"def") || line.contains(u"filter-secret-value")
                     || line.contains(u"=ck"))
            << line.toStdString();
    }
    // The mark is spelled out here, so changing Redactor::Mark fails this test while the table
    // above follows it.
    EXPECT_TRUE(captured[0].contains(u"oauth_token=(REDACTED)"));
}

} // namespace
