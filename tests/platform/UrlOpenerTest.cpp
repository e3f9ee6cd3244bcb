/*
 * Opens a table of URLs through a recording opener and checks both the returned answer and the
 * list of URLs that got through.
 */
#include "support/RecordingUrlOpener.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOpener, OpensOnlyTheSchemesTheCallerAllows)
{
    const QStringList web = {QStringLiteral("http"), QStringLiteral("https")};
    struct Case
    {
        QByteArray url;
        QStringList allowed;
        bool opens;
    };
    // Schemes compare without regard to case, since QUrl lowercases them. An empty list allows
    // nothing, and an empty URL has no scheme to match.
    const Case cases[] = {
        {"https://example.test/page", web, true},
        {"HTTP://example.test/page", web, true},
        {"mailto:support@vandry.invalid?subject=Vandry%20Error", {QStringLiteral("mailto")}, true},
        {"mailto:support@vandry.invalid", web, false},
        {"file:///etc/passwd", web, false},
        {"javascript:alert(1)", web, false},
        {"https://example.test/", {}, false},
        {"", web, false},
    };
    RecordingUrlOpener opener;
    QList<QUrl> expected;
    for (const Case &c : cases) {
        const QUrl url = QUrl::fromEncoded(c.url);
        EXPECT_EQ(opener.open(url, c.allowed), c.opens) << c.url.constData();
        if (c.opens)
            expected.append(url);
    }
    EXPECT_EQ(opener.opened, expected);
}

} // namespace
