/*
 * Runs a real web view against a small local server and checks where navigations end up: shown in
 * the view, handed to a recording opener, or cancelled. Pages come either from the server, whose
 * request list proves what was fetched, or from data addresses that carry their HTML themselves.
 * The fixture attaches the view to a visible surface, since clicks need a page that has been laid
 * out, and gathers each announced location in a list. Page loads, scripts and clicks are answered
 * asynchronously, so the tests wait on signals or conditions with a time limit.
 */
#include "platform/WebView.h"
#include "support/PageScript.h"
#include "support/RecordingUrlOpener.h"
#include "support/TinyHttpServer.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <QWebEnginePage>
#include <QWebEngineView>

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>

using namespace Qt::StringLiterals;

namespace {

// The HTML is percent-encoded in full, because a bare "#" in it would start a fragment and cut the
// page short. Strict parsing keeps the escapes as written.
QUrl page(const QString &html)
{
    return QUrl::fromEncoded("data:text/html;charset=utf-8," + QUrl::toPercentEncoding(html), QUrl::StrictMode);
}

// One link that fills the top-left corner, where the test clicks.
QString linkTo(const QString &href, const QString &extra = {})
{
    return u"<body style='margin:0'><a href='%1' %2 style='display:block;width:300px;height:150px'>go</a></body>"_s
        .arg(href, extra);
}

class WebViewTest : public ::testing::Test
{
protected:
    WebViewTest()
    {
        // Following /redirect leads to /away, so a request for /away shows that a move was really
        // carried out.
        server.on("/away", {200, "away"});
        server.on("/redirect", {302, {}, 0, server.url("/away").toEncoded()});
        surface.resize(480, 800);
        surface.show();
        web.setViewport(QRect(0, 100, 480, 300));
        web.attach(&surface);
        QObject::connect(&web, &WebView::locationChanging, [this](const QUrl &url) { locations << url; });
    }

    // The spy exists before the load starts, so even a very quick finish is noticed. The result is
    // false both when the wait runs out and when the page reports a failed load.
    bool loadAndWait(const QUrl &url)
    {
        QSignalSpy finished(&web, &WebView::loadFinished);
        web.load(url);
        return finished.wait(WaitMs) && finished.first().first().toBool();
    }
    void clickTheLink()
    {
        // The web engine takes input in an inner widget, which the view exposes as its focus
        // proxy. Clicks sent to the view itself would not reach the page.
        QWidget *input = web.widget()->focusProxy();
        ASSERT_NE(input, nullptr);
        // On a busy machine the page may have loaded before its renderer laid it out; a click
        // before that would land on nothing.
        ASSERT_TRUE(QTest::qWaitFor([this] { return elementAt(50, 50) == u"A"_s; }, WaitMs));
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(50, 50));
    }
    // Gives an empty string when no element lies at the point or the script does not answer in
    // time, so callers can poll it. HTML reports tag names in capitals, hence "A" for a link.
    QString elementAt(int x, int y)
    {
        return runPageScript(web.widget()->page(), u"(document.elementFromPoint(%1, %2) || {}).tagName || ''"_s.arg(x).arg(y))
                .value_or(QVariant()).toString();
    }
    // Compares the whole request target, so a path with a query would not count.
    int received(const QByteArray &path) const
    {
        int n = 0;
        for (const auto &request : server.received)
            n += request.target == path;
        return n;
    }

    // The view is declared after the server and the surface and is therefore destroyed before
    // both.
    TinyHttpServer server;
    QWidget surface;
    WebView web;
    RecordingUrlOpener opener;
    QList<QUrl> locations;
};

TEST_F(WebViewTest, DrawnOverTheSurfaceInAPrivateProfile)
{
    EXPECT_EQ(web.widget()->parentWidget(), &surface);
    EXPECT_EQ(web.widget()->geometry(), QRect(0, 100, 480, 300));
    EXPECT_TRUE(web.widget()->page()->profile()->isOffTheRecord());
    auto *control = new QWidget(&surface);
    control->show();
    // Attaching again to the same surface raises the view above widgets added in the meantime: the
    // last child is drawn on top.
    web.attach(&surface);
    EXPECT_EQ(surface.children().last(), web.widget()) << "above the application's own controls";

    web.setViewport(QRect(0, 200, 480, 100));
    EXPECT_EQ(web.widget()->geometry(), QRect(0, 200, 480, 100));
    web.detach();
    EXPECT_FALSE(web.isAttached());
    web.attach(&surface);
    EXPECT_TRUE(web.isAttached());
}

TEST_F(WebViewTest, LinkAPersonFollowsOpensOutsideOnlyForWebAddresses)
{
    struct Case
    {
        const char *what;
        QString href;
        QString extra;
        bool opened;
    };
    // The https and ftp addresses need no server behind them, as an intercepted link is not
    // loaded.
    const QString away = server.url("/away").toString();
    const QList<Case> cases{
        {"http link", away, {}, true},
        {"link to a new window", away, u"target='_blank'"_s, true},
        {"https link", u"https://127.0.0.1:1/elsewhere"_s, {}, true},
        {"ftp link", u"ftp://127.0.0.1/file"_s, {}, false},
    };
    web.openLinksOutside(&opener);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        opener.opened.clear();
        const QUrl home = page(linkTo(c.href, c.extra));
        ASSERT_TRUE(loadAndWait(home));
        // Both spies are created after the page has loaded, so they catch just what the click
        // causes.
        QSignalSpy intercepted(&web, &WebView::linkIntercepted);
        QSignalSpy reloaded(&web, &WebView::loadFinished);

        clickTheLink();
        ASSERT_TRUE(intercepted.wait(WaitMs));
        // The ftp link is intercepted too, but the signal's second argument says it was not opened
        // and the opener stays empty.
        EXPECT_EQ(intercepted.first().at(1).toBool(), c.opened);
        EXPECT_EQ(opener.opened, c.opened ? QList<QUrl>{QUrl(c.href)} : QList<QUrl>{});
        EXPECT_TRUE(reloaded.wait(WaitMs)) << "the page is loaded again";
        EXPECT_EQ(web.url(), home);
    }
    EXPECT_EQ(received("/away"), 0) << "an intercepted link is never loaded in the view";
}

// The page's own moves away go nowhere: neither to the view nor to the browser. A frame inside the
// page is the page's own business.
TEST_F(WebViewTest, NavigationsNoPersonStartedAreCancelled)
{
    struct Case
    {
        const char *what;
        QUrl start;
        bool frameLoadsAway;
    };
    const QString away = server.url("/away").toString();
    const QList<Case> cases{
        {"a script moving the page", page(u"<script>setTimeout(() => location.href = '%1', 10)</script>"_s.arg(away)),
         false},
        {"a redirect", server.url("/redirect"), false},
        {"a frame's own link", page(u"<iframe src='%1'></iframe>"_s.arg(away)), true},
    };
    web.openLinksOutside(&opener);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        server.received.clear();
        locations.clear();
        web.load(c.start);
        if (c.frameLoadsAway) {
            // Exactly one request: the frame is allowed to load its own address.
            EXPECT_TRUE(QTest::qWaitFor([&] { return received("/away") == 1; }, WaitMs));
        } else {
            // Asked about the move away, which is then never sent.
            EXPECT_TRUE(QTest::qWaitFor([&] { return locations.contains(QUrl(away)); }, WaitMs));
            // That nothing was sent can be shown only by waiting, so this takes the full two
            // seconds when the test passes.
            EXPECT_FALSE(QTest::qWaitFor([&] { return received("/away") > 0; }, 2000)) << "the view moved away";
            EXPECT_NE(web.url(), QUrl(away));
        }
        // The opener is not cleared between cases, since it has to stay empty through the whole
        // table.
        EXPECT_TRUE(opener.opened.isEmpty());
        EXPECT_LE(server.received.size(), 2) << "nothing loops";
    }
}

TEST_F(WebViewTest, EveryMainFrameLocationIsAnnouncedRedirectsIncluded)
{
    ASSERT_TRUE(loadAndWait(server.url("/redirect")));
    // Without openLinksOutside() the redirect is followed, and both hops are announced in order.
    EXPECT_EQ(locations, (QList<QUrl>{server.url("/redirect"), server.url("/away")}));

    locations.clear();
    ASSERT_TRUE(loadAndWait(page(u"<iframe src='%1'></iframe>"_s.arg(server.url("/away").toString()))));
    EXPECT_EQ(locations.size(), 1) << "a frame inside the page is not the page's location";
}

// Nothing shows a page's icon, so none is fetched: the server's pages came and went, and the
// engine would have asked for the icon of each right after it loaded.
TEST_F(WebViewTest, NoPageIconIsFetched)
{
    ASSERT_TRUE(loadAndWait(server.url("/away")));
    ASSERT_TRUE(loadAndWait(server.url("/redirect")));
    // Leaves time for an icon request that would come after the load has finished.
    QTest::qWait(500);
    // Once directly and once through the redirect, which also proves that requests are being
    // recorded.
    EXPECT_EQ(received("/away"), 2);
    EXPECT_EQ(received("/favicon.ico"), 0);
}

} // namespace
