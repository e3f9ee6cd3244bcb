/*
 * Looks for a picture among the decoded pixmaps, then the downloaded bytes in memory, then the
 * disk copies, and last on the network. cached() reads memory only; request() fills it from disk
 * or through a Loader and then signals, after which the caller asks cached() again. The tables and
 * counters belong to the cache's own thread, and the trim thread touches only the folder and posts
 * its count back. configure() has to come before the first instance(), which takes over the disk
 * limit once.
 */
#include "platform/ImageCache.h"

#include "platform/Clock.h"
#include "platform/Loader.h"
#include "platform/NetworkLoader.h"
#include "platform/NetworkLoaderFactory.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>


#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
struct Sources
{
    std::shared_ptr<LoaderFactory> loaders;
    // Borrowed, not owned: it has to outlive its use by the caches. Null stands for the system
    // clock.
    const Clock *clock = nullptr;
    qint64 diskLimitBytes = ImageCache::DefaultDiskLimitBytes;
};

Sources &sources()
{
    static Sources held;
    return held;
}

LoaderFactory &loaders()
{
    Sources &held = sources();
    if (!held.loaders)
        held.loaders = std::make_shared<NetworkLoaderFactory>(NetworkLoader::DefaultTimeoutMs);
    return *held.loaders;
}

qint64 nowMs()
{
    const Clock *clock = sources().clock;
    return (clock ? *clock : Clock::system()).nowMs();
}
} // namespace

void ImageCache::configure(std::shared_ptr<LoaderFactory> loaders, const Clock *clock, qint64 diskLimitBytes)
{
    // Caches that already exist use the new loaders and clock from their next call on, but keep
    // the disk limit they were built with.
    sources() = Sources{std::move(loaders), clock, diskLimitBytes};
}

ImageCache &ImageCache::instance()
{
    // Created at the first call and not deleted here, so the destructor's wait for a trim does not
    // run for this one. Without a cache location the folder is empty and pictures are kept in
    // memory only.
    static ImageCache *cache = [] {
        const QString root = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        return new ImageCache(root.isEmpty() ? QString() : root + u"/pictures"_s, sources().diskLimitBytes);
    }();
    return *cache;
}

ImageCache::ImageCache(const QString &diskFolder, qint64 diskLimitBytes, QObject *parent)
    : QObject(parent), _diskFolder(diskFolder), _diskLimitBytes(diskLimitBytes)
{
    _trimmer.setMaxThreadCount(1);
    if (!_diskFolder.isEmpty()) {
        QDir().mkpath(_diskFolder);
        trimDisk(); // counts what earlier runs left
    }
}

// A trim under way posts its result to this object; once it is done, nothing more arrives.
ImageCache::~ImageCache()
{
    _trimmer.waitForDone();
}

bool ImageCache::isPicture(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > MaxBytes)
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size comes from the header, so a small file that claims 20000x20000 is turned down
    // before its pixels take memory. A format that cannot tell its size gives an invalid one and
    // is refused too.
    const QSize size = reader.size();
    return reader.canRead() && size.isValid() && !size.isEmpty() && size.width() <= MaxSide
        && size.height() <= MaxSide;
}

quint64 ImageCache::sizeKey(const QSize &size)
{
    // Width in the upper half, height in the lower: 100x50 gives 100 * 2^32 + 50 = 429496729650.
    // Empty sizes share 0, the key of the picture at its own size.
    return size.isEmpty() ? 0 : (quint64(quint32(size.width())) << 32) | quint32(size.height());
}

QPixmap ImageCache::cached(const QUrl &url, const QSize &size) const
{
    const auto found = _entries.constFind(url);
    if (found == _entries.constEnd())
        return {};
    // Being asked for is what counts as use when keep() picks the picture to drop.
    found->lastUse = ++_useCounter;
    const QSize wanted = size.isEmpty() ? QSize() : size;
    const quint64 key = sizeKey(wanted);
    const auto scaled = found->scaled.constFind(key);
    if (scaled != found->scaled.constEnd())
        return *scaled;

    // Decoding straight at the drawn size keeps a large picture from being held at full size.
    QBuffer buffer;
    buffer.setData(found->bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The picture is stretched to exactly this size; keeping its proportions is up to the caller.
    if (!wanted.isEmpty())
        reader.setScaledSize(wanted);
    const QImage image = reader.read();
    // isPicture() does not decode the pixels, so a broken body first shows here. Nothing is
    // stored, and the next call tries again.
    if (image.isNull())
        return {};
    const QPixmap pixmap = QPixmap::fromImage(image);
    found->scaled.insert(key, pixmap);
    return pixmap;
}

void ImageCache::request(const QUrl &url)
{
    // A picture already in memory gives no signal, so callers try cached() first.
    if (_entries.contains(url) || _inFlight.contains(url))
        return;
    const qint64 now = nowMs();
    if (const auto failedAt = _failedAt.constFind(url); failedAt != _failedAt.constEnd()) {
        // A failure at 10000 ms blocks requests up to 69999 ms; at 70000 the mark is erased and
        // the address is tried again.
        if (now - *failedAt < RetryAfterMs)
            return;
        _failedAt.erase(failedAt);
    }
    const QString scheme = url.scheme().toLower();
    // Checked before the disk and the loader are touched, so a file: address goes no further than
    // this.
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty()) {
        failLater(url);
        return;
    }

    const QString path = diskPath(url);
    if (!path.isEmpty()) {
        QFile file(path);
        // A missing file has size 0 and then fails to open. One over the limit is left in place
        // until a successful fetch replaces it.
        if (file.size() <= MaxBytes && file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (isPicture(bytes)) {
                // Its time of last use, for the disk limit.
                file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
                keep(url, bytes);
                // Queued, so that the signal comes after request() has returned, as it might be
                // called while painting.
                QMetaObject::invokeMethod(this, [this, url] { Q_EMIT loaded(url); }, Qt::QueuedConnection);
                return;
            }
            file.close();
            file.remove(); // a damaged copy is fetched again
        }
    }

    Loader *loader = loaders().createLoader(this);
    // Entered before load(), because finish() ignores a loader that is not listed here, even one
    // that answers at once.
    _inFlight.insert(url, loader);
    connect(loader, &Loader::progress, this, [this, url, loader](qint64 received, qint64 total) {
        // Stops an oversized download as soon as its announced or received size shows it; exactly
        // 4194304 bytes still pass.
        if (received > MaxBytes || total > MaxBytes) {
            loader->cancel();
            finish(url, loader, nullptr);
        }
    });
    connect(loader, &Loader::complete, this,
            [this, url, loader](const QByteArray &body) { finish(url, loader, &body); });
    connect(loader, &Loader::ioError, this, [this, url, loader] { finish(url, loader, nullptr); });
    connect(loader, &Loader::securityError, this, [this, url, loader] { finish(url, loader, nullptr); });
    loader->load({url});
}

void ImageCache::finish(const QUrl &url, Loader *loader, const QByteArray *body)
{
    // Only the first ending of a fetch counts. If cancel() itself makes the loader report an
    // error, the second call finds the entry gone and stops here.
    if (_inFlight.value(url) != loader)
        return;
    _inFlight.remove(url);
    loader->disconnect(this);
    // This runs inside one of the loader's own signals, so deleting it directly would destroy the
    // sender in the middle of its call.
    loader->deleteLater();

    if (!body || !isPicture(*body)) {
        _failedAt.insert(url, nowMs());
        Q_EMIT failed(url);
        return;
    }
    keep(url, *body);
    const QString path = diskPath(url);
    if (!path.isEmpty()) {
        // Zero when there is no earlier copy. The running total moves by the difference: 500000
        // bytes over a copy of 300000 add 200000.
        const qint64 replaced = QFileInfo(path).size();
        // The bytes go to a temporary file that takes the final name at commit(), so a failed
        // write leaves the earlier copy whole. Such a failure is not reported, since the picture
        // is already in memory.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly) && file.write(*body) == body->size() && file.commit()) {
            const qint64 added = body->size() - replaced;
            _diskBytes += added;
            // trimmed() will overwrite _diskBytes with its own count, so bytes written meanwhile
            // are noted apart, and no second trim is queued.
            if (_writtenDuringTrim >= 0)
                _writtenDuringTrim += added;
            else if (_diskBytes > _diskLimitBytes)
                trimDisk();
        }
    }
    Q_EMIT loaded(url);
}

void ImageCache::failLater(const QUrl &url)
{
    _failedAt.insert(url, nowMs());
    QMetaObject::invokeMethod(this, [this, url] { Q_EMIT failed(url); }, Qt::QueuedConnection);
}

void ImageCache::keep(const QUrl &url, const QByteArray &bytes)
{
    // One picture leaves for each one that enters a full cache, which holds the count at 100. The
    // use counter gives no two entries the same value, so there are no ties.
    if (_entries.size() >= MaxPictures) {
        auto oldest = _entries.begin();
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        _entries.erase(oldest);
    }
    Entry &entry = _entries[url];
    entry.bytes = bytes;
    // Pixmaps decoded from earlier bytes would no longer match.
    entry.scaled.clear();
    entry.lastUse = ++_useCounter;
}

namespace {
// Drops the least recently used copies until the folder holds at most limit bytes; gives what it
// then holds. Runs on the trim thread.
qint64 trimFolder(const QString &folder, qint64 limit)
{
    struct Copy
    {
        QString path;
        qint64 size;
        QDateTime used;
    };
    std::vector<Copy> copies;
    qint64 total = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden);
    while (files.hasNext()) {
        const QFileInfo info = files.nextFileInfo();
        copies.push_back({info.filePath(), info.size(), info.lastModified()});
        total += info.size();
    }
    if (total <= limit)
        return total;
    // The modification time serves as the time of last use, because request() renews it whenever
    // it reads a copy from disk.
    std::sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) { return a.used < b.used; });
    // With a limit of 100 and copies of 50, 40 and 30, oldest first, the total of 120 drops to 70
    // after one removal and the loop ends.
    for (const Copy &copy : copies) {
        if (total <= limit)
            break;
        // A file that cannot be removed stays in the total, and the next oldest is tried instead.
        if (QFile::remove(copy.path))
            total -= copy.size;
    }
    return total;
}
} // namespace

void ImageCache::trimDisk()
{
    // Going from -1 to 0 marks a trim as running and has to happen before finish() can write
    // again.
    _writtenDuringTrim = 0;
    // Folder and limit are copied into the task, so the trim thread does not read the members.
    _trimmer.start([this, folder = _diskFolder, limit = _diskLimitBytes] {
        const qint64 total = trimFolder(folder, limit);
        QMetaObject::invokeMethod(this, [this, total] { trimmed(total); }, Qt::QueuedConnection);
    });
}

// What was written while the trim ran may or may not be in its count; counted here too, it can
// only start one trim more.
void ImageCache::trimmed(qint64 total)
{
    // Resetting to -1 marks the trim as done. A count of 90 MB with 15 MB written meanwhile gives
    // 105 MB, which starts another trim under a 100 MB limit.
    _diskBytes = total + std::exchange(_writtenDuringTrim, -1);
    // The second test asks for new writes since the count; without it, a folder whose files cannot
    // be removed would be trimmed over and over.
    if (_diskBytes > _diskLimitBytes && _diskBytes > total)
        trimDisk();
}

QString ImageCache::diskPath(const QUrl &url) const
{
    if (_diskFolder.isEmpty())
        return {};
    // The hash turns an address of any length into a name of 40 hex digits, with no slash or other
    // character from the address in the path.
    const QByteArray key = QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex();
    return _diskFolder + u'/' + QString::fromLatin1(key);
}
