#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QThreadPool>
#include <QUrl>

#include <memory>

class Clock;
class Loader;
class LoaderFactory;

// The one cache of downloaded pictures for every list. At most 100 pictures are held in memory
// (the least recently drawn one goes first), each decoded once per size it is drawn at; the
// downloaded bytes are kept on disk as well, so a picture is fetched once per run and across
// runs. The disk copies are held under a size limit: at start and whenever a write takes their
// running total over it, the least recently used files go first. That trim lists the whole folder,
// so it runs on a thread of its own, never on the UI thread. Only http and https addresses are
// fetched, and no answer that is not a picture of sane size is kept or decoded.
class ImageCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxPictures = 100;
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;
    static constexpr int MaxSide = 4096;
    // A failed address is not asked for again for this long, so repaints cannot hammer it.
    static constexpr qint64 RetryAfterMs = 60 * 1000;
    static constexpr qint64 DefaultDiskLimitBytes = 100LL * 1024 * 1024;

    // What every cache fetches with and tells time by, and the disk limit of the application's
    // cache; set from the configuration at start. Until then: the network, the system clock and
    // the default limit.
    static void configure(std::shared_ptr<LoaderFactory> loaders, const Clock *clock, qint64 diskLimitBytes);

    // The application's: its disk copies live in the user's cache folder.
    static ImageCache &instance();

    // A cache of its own whose disk copies live in diskFolder (none when empty), at most
    // diskLimitBytes of them.
    explicit ImageCache(const QString &diskFolder, qint64 diskLimitBytes = DefaultDiskLimitBytes,
                        QObject *parent = nullptr);
    ~ImageCache() override;

    // The picture scaled to size (its own size when size is empty); null when the picture is not
    // held (yet).
    QPixmap cached(const QUrl &url, const QSize &size) const;
    // Starts the fetch of a picture that is neither held nor being fetched; a repeated request
    // joins the one in flight. Ends with loaded or failed, later on the event loop. An address
    // that failed less than RetryAfterMs ago is not asked for again and gets no answer.
    void request(const QUrl &url);

Q_SIGNALS:
    void loaded(const QUrl &url);
    void failed(const QUrl &url);

private:
    struct Entry
    {
        QByteArray bytes;
        mutable QHash<quint64, QPixmap> scaled; // by sizeKey
        mutable quint64 lastUse = 0;
    };

    static bool isPicture(const QByteArray &bytes);
    static quint64 sizeKey(const QSize &size);
    QString diskPath(const QUrl &url) const;
    void keep(const QUrl &url, const QByteArray &bytes);
    void finish(const QUrl &url, Loader *loader, const QByteArray *body);
    void failLater(const QUrl &url);
    void trimDisk();
    void trimmed(qint64 total);

    QString _diskFolder;
    qint64 _diskLimitBytes;
    qint64 _diskBytes = 0;          // of the disk copies, as last counted and written since
    qint64 _writtenDuringTrim = -1; // -1: no trim running
    QThreadPool _trimmer;           // one trim at a time
    QHash<QUrl, Entry> _entries;
    QHash<QUrl, Loader *> _inFlight;
    QHash<QUrl, qint64> _failedAt;
    mutable quint64 _useCounter = 0;
};
