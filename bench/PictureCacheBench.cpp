// A new picture stored by the picture cache, from its answer to the loaded notice, on the UI
// thread: into a cache folder of 15,000 files (about what the 100 MB limit holds) and into an empty
// one in the same run. ratio_to_empty_folder is the full folder's time over the empty one's.
//   QT_QPA_PLATFORM=offscreen build/bench/vandry_picture_bench

#include "platform/ImageCache.h"
#include "platform/Loader.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int FullFolderFiles = 15000;

// A picture of a few kilobytes, as box art is.
QByteArray picture()
{
    static const QByteArray bytes = [] {
        QImage image(110, 150, QImage::Format_RGB32);
        QRandomGenerator noise(7);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, (x * 3 + y * 5) % 64 < 8 ? noise.generate() : 0x20304050u + quint32(y));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }();
    return bytes;
}

// Answers every address with the picture, on the next turn of the event loop as the network does.
class PictureLoader : public Loader
{
public:
    using Loader::Loader;
    void load(const Request &) override
    {
        QMetaObject::invokeMethod(
                this, [this] {
                    Q_EMIT status(200);
                    Q_EMIT complete(picture());
                },
                Qt::QueuedConnection);
    }
    void cancel() override { }
};

class PictureLoaders : public LoaderFactory
{
public:
    Loader *createLoader(QObject *parent) override { return new PictureLoader(parent); }
};

// The time from the request of an address not held to its loaded notice, per picture.
double storeSeconds(ImageCache &cache, int &counter)
{
    const QUrl url(QStringLiteral("http://127.0.0.1:8765/boxart/110pix_w/%1.png").arg(++counter));
    bool loaded = false;
    QObject guard;
    QObject::connect(&cache, &ImageCache::loaded, &guard, [&](const QUrl &u) { loaded = loaded || u == url; });
    QElapsedTimer clock;
    clock.start();
    cache.request(url);
    while (!loaded)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return double(clock.nsecsElapsed()) / 1e9;
}

void newPicture(benchmark::State &state)
{
    const QByteArray bytes = picture();
    QTemporaryDir full, empty;
    for (int i = 0; i < FullFolderFiles; ++i) {
        QFile file(full.filePath(QStringLiteral("%1").arg(i, 40, 16, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            state.SkipWithError("the full folder could not be made");
            return;
        }
    }
    // The full folder is at its limit, so each new picture takes it over.
    const qint64 limit = qint64(FullFolderFiles) * bytes.size();
    ImageCache::configure(std::make_shared<PictureLoaders>(), nullptr, limit);
    ImageCache fullCache(full.path(), limit);
    ImageCache emptyCache(empty.path(), limit);
    int counter = 0;
    double inFull = 0, inEmpty = 0;
    for (auto _ : state) {
        const double seconds = storeSeconds(fullCache, counter);
        inEmpty += storeSeconds(emptyCache, counter);
        inFull += seconds;
        state.SetIterationTime(seconds);
    }
    const double n = double(state.iterations());
    state.counters["full_folder_ms"] = inFull / n * 1e3;
    state.counters["empty_folder_ms"] = inEmpty / n * 1e3;
    state.counters["ratio_to_empty_folder"] = inEmpty > 0 ? inFull / inEmpty : 0;
    state.counters["files_after"] = double(QDir(full.path()).entryList(QDir::Files).size());
}

} // namespace

BENCHMARK(newPicture)->Name("NewPicture/15000")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
