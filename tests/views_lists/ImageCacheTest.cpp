/*
 * Tests ImageCache from request to pixmap against a local HTTP server: sharing one fetch, keeping
 * pictures in memory and on disk, evicting from both, and refusing what is not a usable picture. A
 * test asks with request(), waits for the loaded or failed signal, then looks at cached(), at the
 * server's request log and at the files in a temporary folder. A second ImageCache on the same
 * folder plays the next run of the application, with empty memory and the disk copies still there.
 */
#include "platform/ImageCache.h"
#include "support/PngImage.h"
#include "support/TinyHttpServer.h"
#include "support/Wait.h"
#include "webapis/services/ServiceEnvironment.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class ImageCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ServiceEnvironment::install(ServiceEnvironment()); // the real network, to our server
        ASSERT_TRUE(server.isListening());
        ASSERT_TRUE(folder.isValid());
    }

    // The name of a picture's disk copy.
    static QString diskName(const QUrl &url)
    {
        // Has to match the name the cache itself gives a copy, since the tests look for files by
        // it: the SHA-1 of the encoded address as 40 hexadecimal digits, without an extension.
        return QString::fromLatin1(QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex());
    }

    // Counts exact matches of the request target, so a picture that came from memory or disk
    // leaves the number unchanged.
    int requestsFor(const QByteArray &path) const
    {
        int n = 0;
        for (const auto &r : server.received)
            n += r.target == path;
        return n;
    }

    // Waits for the one answer about url.
    static bool settle(ImageCache &cache, const QUrl &url, bool *loaded)
    {
        // Connects after the caller's request(), so it relies on the answer coming through the
        // event loop and not from inside request(). The guard ends both connections on return,
        // because the lambdas refer to locals. On a timeout it returns false and leaves *loaded as
        // it was; answers about other addresses are ignored.
        bool done = false;
        QObject guard;
        QObject::connect(&cache, &ImageCache::loaded, &guard, [&](const QUrl &u) {
            if (u == url) { done = true; *loaded = true; }
        });
        QObject::connect(&cache, &ImageCache::failed, &guard, [&](const QUrl &u) {
            if (u == url) { done = true; *loaded = false; }
        });
        return QTest::qWaitFor([&] { return done; }, WaitMs);
    }

    TinyHttpServer server;
    // Each test gets a fresh folder, removed with the fixture, so no disk copy passes from one
    // test to another.
    QTemporaryDir folder;
};

TEST_F(ImageCacheTest, FetchedOnceForTwoRequestsAndTwoSizes)
{
    server.on("/art/1.png", {200, png(Qt::red)});
    ImageCache cache(folder.path());
    const QUrl url = server.url("/art/1.png");
    EXPECT_TRUE(cache.cached(url, QSize(64, 90)).isNull());

    QSignalSpy loaded(&cache, &ImageCache::loaded);
    cache.request(url);
    cache.request(url); // joins the first
    ASSERT_TRUE(loaded.wait(WaitMs));
    // Leaves time for a second signal, which would mean that the two requests were answered
    // separately.
    QTest::qWait(50);
    EXPECT_EQ(loaded.count(), 1);

    const QPixmap small = cache.cached(url, QSize(64, 90));
    const QPixmap large = cache.cached(url, QSize(110, 150));
    EXPECT_EQ(small.size(), QSize(64, 90));
    EXPECT_EQ(large.size(), QSize(110, 150));
    EXPECT_EQ(small.toImage().pixelColor(10, 10), QColor(Qt::red));
    // Equal cache keys mean the same pixmap data, so the scaled picture was kept for this size and
    // not made again.
    EXPECT_EQ(cache.cached(url, QSize(64, 90)).cacheKey(), small.cacheKey()) << "decoded again";
    cache.request(url);
    QTest::qWait(50);
    EXPECT_EQ(requestsFor("/art/1.png"), 1);

    // A new cache (the next run) reads the disk copy.
    ImageCache nextRun(folder.path());
    // Starts as the opposite of the expected result, so only a loaded signal can make it true.
    bool ok = false;
    nextRun.request(url);
    ASSERT_TRUE(settle(nextRun, url, &ok));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(nextRun.cached(url, QSize(64, 90)).isNull());
    EXPECT_EQ(requestsFor("/art/1.png"), 1);
}

TEST_F(ImageCacheTest, TheHundredAndFirstPictureEvictsTheLeastRecentlyUsed)
{
    ImageCache cache{QString()}; // memory only, so an evicted picture must be fetched again
    QList<QUrl> urls;
    // The bound is inclusive, which makes one address more than the cache holds; the last one is
    // requested only after the others have arrived.
    for (int i = 0; i <= ImageCache::MaxPictures; ++i) {
        const QByteArray path = "/art/" + QByteArray::number(i) + ".png";
        server.on(path, {200, png(QColor(i, 0, 0), QSize(8, 8))});
        urls << server.url(path);
    }
    QSignalSpy loaded(&cache, &ImageCache::loaded);
    for (int i = 0; i < ImageCache::MaxPictures; ++i)
        cache.request(urls[i]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == ImageCache::MaxPictures; }, WaitMs));
    // Picture 0 is drawn now, so picture 1 is the least recently used.
    EXPECT_FALSE(cache.cached(urls[0], {}).isNull());

    cache.request(urls[ImageCache::MaxPictures]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == ImageCache::MaxPictures + 1; }, WaitMs));
    // Looking up picture 0 counted as a use, so the newcomer pushes out picture 1, while 0 and 2
    // stay.
    EXPECT_TRUE(cache.cached(urls[1], {}).isNull());
    EXPECT_FALSE(cache.cached(urls[0], {}).isNull());
    EXPECT_FALSE(cache.cached(urls[2], {}).isNull());
    EXPECT_FALSE(cache.cached(urls[ImageCache::MaxPictures], {}).isNull());

    // With no disk copy to fall back on, the evicted picture has to come from the server, which
    // makes its second request.
    cache.request(urls[1]);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded.count() == ImageCache::MaxPictures + 2; }, WaitMs));
    EXPECT_EQ(requestsFor("/art/1.png"), 2);
}

TEST_F(ImageCacheTest, DiskCopiesStayUnderTheLimitLeastRecentlyUsedFirst)
{
    QList<QByteArray> bodies;
    QList<QUrl> urls;
    for (int i = 0; i < 4; ++i) {
        const QByteArray path = "/disk/" + QByteArray::number(i) + ".png";
        bodies << png(QColor(40 * i, 90, 200 - 40 * i), QSize(30, 40));
        server.on(path, {200, bodies.last()});
        urls << server.url(path);
    }
    // Room for the first three, not for a fourth.
    const qint64 limit = bodies[0].size() + bodies[1].size() + bodies[2].size() + 1;
    // Counts every file in the folder, whatever its name.
    const auto onDisk = [&] { return QDir(folder.path()).entryList(QDir::Files).size(); };
    // True only if the picture loaded; a failure and a timeout both give false.
    const auto fetch = [](ImageCache &cache, const QUrl &url) {
        bool loaded = false;
        cache.request(url);
        return settle(cache, url, &loaded) && loaded;
    };
    {
        ImageCache cache(folder.path(), limit);
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(fetch(cache, urls[i]));
            QTest::qWait(15); // distinct times of use
        }
        EXPECT_EQ(onDisk(), 3);
    }
    {
        // A later run reads picture 0 from disk, which makes picture 1 the least recently used.
        ImageCache cache(folder.path(), limit);
        // The new cache has nothing in memory, so an unchanged request count shows that the disk
        // copy was used. The order of use is now 1, 2, 0, and adding picture 3 exceeds the limit
        // and drops 1.
        ASSERT_TRUE(fetch(cache, urls[0]));
        EXPECT_EQ(requestsFor("/disk/0.png"), 1);
        QTest::qWait(15);
        ASSERT_TRUE(fetch(cache, urls[3]));
        // The trim runs off the UI thread.
        EXPECT_TRUE(QTest::qWaitFor([&] { return onDisk() == 3; }, WaitMs));
        EXPECT_FALSE(QFile::exists(folder.filePath(diskName(urls[1])))) << "the least recently used went";
    }
    {
        ImageCache cache(folder.path(), limit);
        // Picture 1 comes last on purpose: writing it goes over the limit again and drops another
        // copy, which would then need a second request if it were read afterwards.
        for (const int i : {0, 2, 3, 1})
            ASSERT_TRUE(fetch(cache, urls[i]));
        EXPECT_EQ(requestsFor("/disk/1.png"), 2) << "dropped from the disk";
        for (const QByteArray path : {"/disk/0.png", "/disk/2.png", "/disk/3.png"})
            EXPECT_EQ(requestsFor(path), 1) << path.constData();
    }
    // A smaller limit at start drops what is over it.
    ImageCache smaller(folder.path(), bodies[0].size() + 1);
    // Waits for at most one file and not exactly one, since the copy that remains may itself be
    // larger than the new limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return onDisk() <= 1; }, WaitMs));
}

// The running total starts from what earlier runs left, and follows each picture written.
TEST_F(ImageCacheTest, TheDiskTotalCountsWhatEarlierRunsLeftAndEveryWrite)
{
    QList<QByteArray> bodies;
    QList<QUrl> urls;
    for (int i = 0; i < 3; ++i) {
        const QByteArray path = "/total/" + QByteArray::number(i) + ".png";
        bodies << png(QColor(60 * i, 120, 30), QSize(20, 20));
        server.on(path, {200, bodies.last()});
        urls << server.url(path);
    }
    // Left by an earlier run: two old copies that together are just under the limit.
    const qint64 limit = 2 * bodies[0].size() + bodies[1].size() + bodies[2].size() - 1;
    // The names are not address hashes, yet the files count towards the total. If every body were
    // 100 bytes, the limit would be 399: the two files and the first picture make 300, and the
    // second picture makes 400, one too many.
    for (const char *name : {"left-a", "left-b"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bodies[0]);
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-1), QFileDevice::FileModificationTime));
    }
    const auto exists = [&](const char *name) { return QFile::exists(folder.filePath(QString::fromLatin1(name))); };
    ImageCache cache(folder.path(), limit);
    bool loaded = false;
    cache.request(urls[1]);
    ASSERT_TRUE(settle(cache, urls[1], &loaded) && loaded);
    EXPECT_TRUE(exists("left-a") && exists("left-b")) << "still under the limit";
    cache.request(urls[2]);
    ASSERT_TRUE(settle(cache, urls[2], &loaded) && loaded);
    // Either file may go first, as both were left at about the same time, so one missing is
    // enough.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !exists("left-a") || !exists("left-b"); }, WaitMs))
            << "over the limit by the second picture: the oldest copy goes";
    EXPECT_TRUE(QFile::exists(folder.filePath(diskName(urls[1]))) && QFile::exists(folder.filePath(diskName(urls[2]))));
}

struct FailCase
{
    const char *name;
    QByteArray path;
    TinyHttpServer::Response response;
};

TEST_F(ImageCacheTest, AnythingButAPictureFailsAndIsNotKept)
{
    // Just past the byte limit, so size alone is enough reason to refuse it.
    QByteArray huge(ImageCache::MaxBytes + 1024, 'x');
    // The wide picture is a valid PNG only one pixel high, so it is its width, one over MaxSide,
    // that has to be refused.
    const std::vector<FailCase> cases = {
        {"not found", "/missing.png", {404, "no"}},
        {"not a picture", "/text.png", {200, "<html>hello</html>"}},
        {"empty body", "/empty.png", {200, {}}},
        {"over the size limit", "/huge.png", {200, huge}},
        {"a picture too large to decode", "/wide.png", {200, png(Qt::blue, QSize(ImageCache::MaxSide + 1, 1))}},
    };
    ImageCache cache(folder.path());
    for (const FailCase &c : cases) {
        SCOPED_TRACE(c.name);
        server.on(c.path, c.response);
        const QUrl url = server.url(c.path);
        // Starts true, so the check below passes only if a failed signal has set it to false.
        bool ok = true;
        cache.request(url);
        ASSERT_TRUE(settle(cache, url, &ok));
        EXPECT_FALSE(ok);
        EXPECT_TRUE(cache.cached(url, {}).isNull());
        // A failed address is not asked for again at once.
        cache.request(url);
        QTest::qWait(30);
        EXPECT_EQ(requestsFor(c.path), 1);
    }
    // Nothing may reach the disk for a failure, or a later run would find a copy of something that
    // is not a usable picture.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(ImageCacheTest, OnlyWebAddressesAreFetched)
{
    ImageCache cache(folder.path());
    // The first three have a scheme other than http, and the last has the right scheme but no
    // host. Each must still be answered with a failed signal, so that whoever waits for the
    // picture is told.
    for (const QUrl &url : {QUrl(u"file:///etc/passwd"_s), QUrl(u"ftp://127.0.0.1/a.png"_s), QUrl(u"qrc:/x.png"_s),
                            QUrl(u"http:///nohost.png"_s)}) {
        SCOPED_TRACE(url.toString().toStdString());
        bool ok = true;
        cache.request(url);
        ASSERT_TRUE(settle(cache, url, &ok));
        EXPECT_FALSE(ok);
    }
    // An empty log shows that the refusals came from the cache itself, without a request to this
    // server.
    EXPECT_TRUE(server.received.isEmpty());
}

} // namespace
