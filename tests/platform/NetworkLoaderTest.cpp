#include "support/TinyHttpServer.h"
#include "support/Wait.h"
#include "platform/NetworkLoader.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Notice
{
    QString kind; // "status", "complete", "ioError", "securityError"
    int status = 0;
    QString text;
    QByteArray body;
    QString detail; // an ioError's technical cause
};

class NetworkLoaderTest : public ::testing::Test
{
protected:
    NetworkLoaderTest()
    {
        QObject::connect(&loader, &Loader::status, [this](int s) { notices.push_back({u"status"_s, s}); });
        QObject::connect(&loader, &Loader::complete,
                         [this](const QByteArray &b) { notices.push_back({u"complete"_s, 0, {}, b}); });
        QObject::connect(&loader, &Loader::ioError,
                         [this](const QString &t, int s, const QString &d) {
                             notices.push_back({u"ioError"_s, s, t, {}, d});
                         });
        QObject::connect(&loader, &Loader::securityError,
                         [this](const QString &t) { notices.push_back({u"securityError"_s, 0, t}); });
    }

    void SetUp() override { ASSERT_TRUE(server.isListening()); }

    bool ended() const { return notices.size() >= 2; }
    void waitForEnd(int ms = WaitMs) { EXPECT_TRUE(QTest::qWaitFor([this] { return ended(); }, ms)); }

    // Error texts must not give away where the request went.
    static void expectNoAddress(const QString &text)
    {
        EXPECT_FALSE(text.contains(u"127.0.0.1")) << text.toStdString();
        EXPECT_FALSE(text.contains(u"secret")) << text.toStdString();
        EXPECT_FALSE(text.contains(u"/path")) << text.toStdString();
    }

    TinyHttpServer server;
    QNetworkAccessManager manager;
    NetworkLoader loader{&manager};
    std::vector<Notice> notices;
};

TEST_F(NetworkLoaderTest, StatusComesBeforeTheEndingAndFailingStatusesAreIoErrors)
{
    struct Case
    {
        int status;
        bool completes;
    };
    const Case cases[] = {{200, true}, {201, true}, {204, true}, {400, false}, {401, false},
                          {404, false}, {500, false}, {503, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        notices.clear();
        server.on("/path", {c.status, c.status == 204 ? QByteArray() : QByteArray("answer body")});
        loader.load({server.url("/path?oauth_token=secret")});
        waitForEnd();
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_EQ(notices[0].kind, u"status");
        EXPECT_EQ(notices[0].status, c.status);
        if (c.completes) {
            EXPECT_EQ(notices[1].kind, u"complete");
            EXPECT_EQ(notices[1].body, c.status == 204 ? QByteArray() : QByteArray("answer body"));
        } else {
            EXPECT_EQ(notices[1].kind, u"ioError");
            EXPECT_EQ(notices[1].status, c.status);
            EXPECT_EQ(notices[1].text, NetworkLoader::StatusText.arg(c.status));
            EXPECT_EQ(notices[1].detail, QStringLiteral("HTTP %1").arg(c.status));
            expectNoAddress(notices[1].text);
        }
        QTest::qWait(20); // nothing more follows
        EXPECT_EQ(notices.size(), 2u);
    }
}

TEST_F(NetworkLoaderTest, SendsTheUrlBytesAsGiven)
{
    server.on("/path", {200, "ok"});
    const QByteArray target = "/path?a=%2Fb%3D&c=d%20e&sig=AbC%2B%2F%3D&empty=";
    loader.load({server.url(target)});
    waitForEnd();
    ASSERT_EQ(server.received.size(), 1);
    EXPECT_EQ(server.received[0].method, "GET");
    EXPECT_EQ(server.received[0].target, target);
}

TEST_F(NetworkLoaderTest, PostSendsTheFormBody)
{
    server.on("/path", {201, "created"});
    const QByteArray body = "title_ref=http%3A%2F%2Fx%2Fy&position=1&oauth_signature=a%2Bb";
    loader.load({server.url("/path"), Loader::Method::Post, body});
    waitForEnd();
    ASSERT_EQ(server.received.size(), 1);
    EXPECT_EQ(server.received[0].method, "POST");
    EXPECT_EQ(server.received[0].headers.value("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(server.received[0].body, body);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].kind, u"complete");
}

TEST_F(NetworkLoaderTest, CancelDeliversNothingEvenWhenTheAnswerComesLater)
{
    server.on("/path", {200, "late", 200});
    loader.load({server.url("/path")});
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.received.size() == 1; }, WaitMs));
    loader.cancel();
    QTest::qWait(500);
    EXPECT_TRUE(notices.empty());
}

TEST_F(NetworkLoaderTest, ANewLoadReplacesTheOneInFlight)
{
    server.on("/path", {200, "old", 200});
    server.on("/new", {200, "new"});
    loader.load({server.url("/path")});
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.received.size() == 1; }, WaitMs));
    loader.load({server.url("/new")});
    QTest::qWait(500);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].kind, u"complete");
    EXPECT_EQ(notices[1].body, "new");
}

TEST_F(NetworkLoaderTest, AListenerMayStartTheNextRequestFromTheStatusNotice)
{
    server.on("/path", {404, "missing"});
    server.on("/new", {200, "new"});
    bool restarted = false;
    const QObject frame; // ends the connection with this frame
    QObject::connect(&loader, &Loader::status, &frame, [&] {
        if (!restarted) {
            restarted = true;
            loader.load({server.url("/new")});
        }
    });
    loader.load({server.url("/path")});
    EXPECT_TRUE(QTest::qWaitFor([this] { return notices.size() >= 3; }, WaitMs));
    QTest::qWait(50);
    // The old request's ioError is dropped; the new one ends normally.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].status, 404);
    EXPECT_EQ(notices[1].kind, u"status");
    EXPECT_EQ(notices[1].status, 200);
    EXPECT_EQ(notices[2].body, "new");
}

TEST_F(NetworkLoaderTest, ATransferThatStallsTimesOutWithStatusZero)
{
    server.on("/path", {200, {}, 0, {}, true});
    loader.setTimeoutMs(300);
    QElapsedTimer clock;
    clock.start();
    loader.load({server.url("/path?oauth_token=secret")});
    waitForEnd();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_GE(clock.elapsed(), 280);
    EXPECT_EQ(notices[0].kind, u"status");
    EXPECT_EQ(notices[0].status, 0);
    EXPECT_EQ(notices[1].kind, u"ioError");
    EXPECT_EQ(notices[1].status, 0);
    EXPECT_EQ(notices[1].text, NetworkLoader::TimeoutText);
    EXPECT_EQ(notices[1].detail, u"The request timed out");
}

TEST_F(NetworkLoaderTest, RedirectsStayWithinTheOrigin)
{
    TinyHttpServer elsewhere;
    elsewhere.on("/path", {200, "elsewhere"});
    server.on("/path", {200, "here"});
    struct Case
    {
        QByteArray location;
        bool followed;
    };
    const Case cases[] = {
        {"/path", true},
        {"http://127.0.0.1:" + QByteArray::number(server.port()) + "/path", true},
        {"http://127.0.0.1:" + QByteArray::number(elsewhere.port()) + "/path", false}, // other port
        {"http://localhost:" + QByteArray::number(server.port()) + "/path", false},    // other host
        {"https://127.0.0.1:" + QByteArray::number(server.port()) + "/path", false},   // other scheme
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        notices.clear();
        server.on("/redirect", {302, {}, 0, c.location});
        loader.load({server.url("/redirect?oauth_token=secret")});
        waitForEnd();
        QTest::qWait(20);
        ASSERT_EQ(notices.size(), 2u);
        if (c.followed) {
            EXPECT_EQ(notices[0].status, 200);
            EXPECT_EQ(notices[1].kind, u"complete");
            EXPECT_EQ(notices[1].body, "here");
        } else {
            EXPECT_EQ(notices[0].status, 302);
            EXPECT_EQ(notices[1].kind, u"ioError");
            expectNoAddress(notices[1].text);
        }
    }
    EXPECT_TRUE(elsewhere.received.isEmpty());
}

TEST_F(NetworkLoaderTest, ConnectionFailuresAreIoErrorsWithoutTheAddress)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    // The subscriber reads a sentence; the log and the report keep the technical cause.
    const struct
    {
        Loader::Request request;
        QString text;
        QString detail;
    } cases[] = {
        {{QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(closedPort) + "/path?oauth_token=secret")},
         u"The service could not be reached. Check the connection and try again."_s, u"Connection refused"_s},
        {{QUrl::fromEncoded("ftp://127.0.0.1/path?oauth_token=secret")}, NetworkLoader::NotWebText,
         u"Not an http or https address"_s},
    };
    for (const auto &[request, text, detail] : cases) {
        SCOPED_TRACE(request.url.toString().toStdString());
        notices.clear();
        loader.load(request);
        EXPECT_TRUE(notices.empty()); // never inside the call
        waitForEnd();
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_EQ(notices[0].status, 0);
        EXPECT_EQ(notices[1].kind, u"ioError");
        EXPECT_EQ(notices[1].status, 0);
        EXPECT_EQ(notices[1].text, text);
        EXPECT_EQ(notices[1].detail, detail);
        expectNoAddress(notices[1].text);
        expectNoAddress(notices[1].detail);
    }
}

// A connection that closes before the answer: a plain read may go out again, an edit never.
TEST_F(NetworkLoaderTest, AnEditWhoseConnectionDropsIsSentOnceAndFails)
{
    const QByteArray body = "title_ref=x&position=1";
    const struct
    {
        const char *name;
        Loader::Request request;
        int sent;
    } cases[] = {
        {"plain read", {server.url("/path?a=1")}, 2},
        {"post", {server.url("/path"), Loader::Method::Post, body}, 1},
        {"get that carries its method", {server.url("/path?method=delete"), Loader::Method::Get, {}, true}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        notices.clear();
        server.received.clear();
        server.on("/path", {200, "done", 0, {}, false, 1});
        loader.load(c.request);
        waitForEnd();
        QTest::qWait(100); // a second sending would have arrived
        ASSERT_EQ(server.received.size(), c.sent);
        ASSERT_EQ(notices.size(), 2u);
        if (c.sent == 2) {
            EXPECT_EQ(notices[1].kind, u"complete");
            continue;
        }
        EXPECT_EQ(server.received[0].body, c.request.formBody);
        EXPECT_EQ(notices[1].kind, u"ioError");
        EXPECT_EQ(notices[1].status, 0);
        EXPECT_EQ(notices[1].text, NetworkLoader::ClosedText);
        expectNoAddress(notices[1].detail);
    }
    // Answered at once, an edit completes like any request.
    notices.clear();
    server.on("/path", {201, "created"});
    loader.load({server.url("/path?method=PUT"), Loader::Method::Get, {}, true});
    waitForEnd();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].kind, u"complete");
    EXPECT_EQ(notices[1].body, "created");
}

// A self-signed certificate for 127.0.0.1, made for this test only: no client trusts it.
const char TestCertificate[] =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBkTCCATagAwIBAgIUcXFNJu6v2L6qxYP3zaGHXi+R0H8wCgYIKoZIzj0EAwIw\n"
    "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIyNjA1NDA1MVoYDzIxMjYxMjAy\n"
    "MDU0MDUxWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
    "PQMBBwNCAAQueDxiGCngWZVovZiEK4J2/Bq3rPldQNAdV8eGGq/QN6A3aJCDUHJ5\n"
    "8FkaYP74ErIAXDHqF8XhJNhqOHbV6v4Co2QwYjAdBgNVHQ4EFgQUfnM3mDedq/hK\n"
    "shjKHYGEiq9x25UwHwYDVR0jBBgwFoAUfnM3mDedq/hKshjKHYGEiq9x25UwDwYD\n"
    "VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC\n"
    "IQCPgk7rmkwE0Sp5DbBwxidnLti2pCeLGsMoCqyNSzHLxQIhAMxmoWETbdLc4dXv\n"
    "XR0ofPzp/VVMhX0bhfbHGnTuVcO4\n"
    "-----END CERTIFICATE-----\n";
const char TestKey[] =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg6WM0M2MhEmntyzOj\n"
    "f7BRVbCWNbT5sEQTVa+fMSb08kahRANCAAQueDxiGCngWZVovZiEK4J2/Bq3rPld\n"
    "QNAdV8eGGq/QN6A3aJCDUHJ58FkaYP74ErIAXDHqF8XhJNhqOHbV6v4C\n"
    "-----END PRIVATE KEY-----\n";

TEST_F(NetworkLoaderTest, AnUntrustedCertificateIsASecurityError)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(QByteArray(TestCertificate)));
    tls.setPrivateKey(QSslKey(QByteArray(TestKey), QSsl::Ec));
    ASSERT_FALSE(tls.localCertificate().isNull());
    ASSERT_FALSE(tls.privateKey().isNull());
    QSslServer tlsServer;
    tlsServer.setSslConfiguration(tls);
    ASSERT_TRUE(tlsServer.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&tlsServer, &QTcpServer::pendingConnectionAvailable, [&] {
        while (QTcpSocket *socket = tlsServer.nextPendingConnection())
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    });

    loader.load({QUrl::fromEncoded("https://127.0.0.1:" + QByteArray::number(tlsServer.serverPort())
                                   + "/path?oauth_token=secret")});
    waitForEnd();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, u"status");
    EXPECT_EQ(notices[1].kind, u"securityError");
    expectNoAddress(notices[1].text);
}

} // namespace
