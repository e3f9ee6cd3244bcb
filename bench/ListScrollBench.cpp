// Scrolling a full page of 500 titles with box art, as the list screens draw it: the portrait rows
// and the landscape tiles, every picture already in the image cache, one frame per viewport height
// (or width) from the top to the end.

#include "platform/ImageCache.h"
#include "platform/Loader.h"
#include "views/components/ListItemModel.h"
#include "views/renderers/ComplexIconRenderer.h"
#include "views/renderers/IconItemRenderer.h"
#include "views/skins/Chevron2.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/vo/CatalogItemVO.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Times the painting of two item views, one scrolled vertically and one horizontally, into an
// offscreen image. Each benchmark sets up a view and its delegate and hands them to run(), which
// fills the shared image cache, gives the view its model and makes one untimed scroll before the
// timed ones. The pictures come from a loader factory that paints them in the process, so no
// network takes part. The cache is filled once per process, and both benchmarks draw from it.
constexpr int Rows = 500;
constexpr int Pictures = 100; // the cache's size: every row's picture stays held

// Answers every picture request with a PNG, later on the event loop as the network would.
class PictureLoader : public Loader
{
public:
    using Loader::Loader;
    void load(const Request &request) override
    {
        // The picture's number is the last part of the path that pictureUrl() builds. Number 42
        // gets hue 126, and 99, the highest, gets 297, so no two numbers share a colour.
        const int n = request.url.path().section(u'/', -1).toInt();
        QTimer::singleShot(0, this, [this, n] {
            QImage image(QSize(110, 150), QImage::Format_RGB32);
            image.fill(QColor::fromHsv(n * 3 % 360, 160, 200));
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            Q_EMIT status(200);
            Q_EMIT complete(bytes);
        });
    }
    void cancel() override { }
};

class PictureLoaderFactory : public LoaderFactory
{
public:
    Loader *createLoader(QObject *parent) override { return new PictureLoader(parent); }
};

QUrl pictureUrl(int n, const QString &size)
{
    // Rows share addresses a hundred apart: rows 37, 137 and 237 all ask for picture 37 of their
    // size.
    return QUrl(u"http://art.invalid/%1/%2"_s.arg(size).arg(n % Pictures));
}

QVariantList rows()
{
    QVariantList rows;
    for (int i = 0; i < Rows; ++i) {
        auto title = std::make_shared<CatalogItemVO>();
        title->titleRegular() = u"The Quiet Harbour, Part %1"_s.arg(i + 1);
        title->releaseYear() = 1980 + i % 40;
        title->averageRating() = 3.4;
        title->isDvd() = true;
        title->boxArtSmall() = pictureUrl(i, u"small"_s).toString();
        title->boxArtLarge() = pictureUrl(i, u"large"_s).toString();
        rows << QVariant::fromValue(title);
    }
    return rows;
}

// Loads every picture into the cache and draws it once at the size the lists use.
void fillCache()
{
    static bool done = false;
    if (done)
        return;
    // Set before the loading, so a later call returns at once even if this one runs out of time;
    // run() checks the cache itself.
    done = true;
    ServiceEnvironment environment;
    environment.loaderFactory = std::make_shared<PictureLoaderFactory>();
    ServiceEnvironment::install(environment);
    // One answer for each small and each large picture, 200 in all. Failures count down too, so a
    // failed picture does not hold up the wait.
    int pending = 2 * Pictures;
    // Ends both connections when the function returns, since their lambdas refer to the local
    // counter.
    QObject guard;
    QObject::connect(&ImageCache::instance(), &ImageCache::loaded, &guard, [&pending] { --pending; });
    QObject::connect(&ImageCache::instance(), &ImageCache::failed, &guard, [&pending] { --pending; });
    for (int n = 0; n < Pictures; ++n) {
        ImageCache::instance().request(pictureUrl(n, u"small"_s));
        ImageCache::instance().request(pictureUrl(n, u"large"_s));
    }
    QElapsedTimer wait;
    wait.start();
    while (pending > 0 && wait.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Draws every frame of a scroll from the first row to the last; returns the number of frames.
int scrollThrough(QListView &view, QScrollBar *bar, QImage &frame)
{
    int frames = 0;
    // At least 1, because a page step of 0 would keep the loop from ever reaching the end.
    const int step = qMax(1, bar->pageStep());
    for (int value = 0;; value += step) {
        // The last step is cut to the end of the range. With a maximum of 1000 and a step of 300
        // the bar stands at 0, 300, 600, 900 and 1000: five frames. A maximum of 0 still draws
        // one.
        bar->setValue(qMin(value, bar->maximum()));
        frame.fill(Qt::black);
        view.viewport()->render(&frame);
        ++frames;
        if (value >= bar->maximum())
            break;
    }
    return frames;
}

void run(benchmark::State &state, QListView &view, QScrollBar *bar)
{
    fillCache();
    if (ImageCache::instance().cached(pictureUrl(Pictures - 1, u"large"_s), QSize(110, 150)).isNull()) {
        state.SkipWithError("the box art did not reach the cache");
        return;
    }
    ListItemModel model;
    model.setRows(rows());
    view.setModel(&model);
    view.setUniformItemSizes(true);
    // Scrolling per pixel makes the bar count pixels, so its page step is one viewport rather than
    // a number of items.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.show();
    // Lets the shown view lay itself out before its viewport size and scroll range are read.
    QCoreApplication::processEvents();
    QImage frame(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    scrollThrough(view, bar, frame); // the first pass decodes each picture at its size

    int frames = 0;
    qint64 totalFrames = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        frames = scrollThrough(view, bar, frame);
        totalFrames += frames;
    }
    const double elapsedMs = double(clock.nsecsElapsed()) / 1e6;
    state.counters["frames"] = frames;
    // Averaged over the frames of all iterations, whereas the frames counter holds those of a
    // single pass.
    state.counters["ms_per_frame"] = totalFrames > 0 ? elapsedMs / double(totalFrames) : 0;
    state.SetItemsProcessed(state.iterations() * Rows);
}

void portraitList(benchmark::State &state)
{
    QListView view;
    view.resize(480, 800);
    // The view does not own its delegate. Declared after the view, the renderer is destroyed
    // first.
    IconItemRenderer renderer(160);
    renderer.setIconField(u"boxArtSmall"_s);
    renderer.setIconSize(64, 90);
    renderer.setDecorator([](QPainter &painter, const QRect &rect, int) { Chevron2::paint(painter, rect); },
                          Chevron2::size(160));
    renderer.setMessageFunction([](const QVariant &row) -> QString {
        const auto title = row.value<std::shared_ptr<CatalogItemVO>>();
        return QString::number(title->releaseYear()) + u"  NR  Avg Rating: 3.4\nFormats: DVD"_s;
    });
    view.setItemDelegate(&renderer);
    run(state, view, view.verticalScrollBar());
}

void tileList(benchmark::State &state)
{
    QListView view;
    view.resize(800, 480);
    view.setFlow(QListView::LeftToRight);
    // Without wrapping the tiles form a single row, so the horizontal bar covers the whole list.
    view.setWrapping(false);
    ComplexIconRenderer renderer;
    renderer.setIconField(u"boxArtLarge"_s);
    renderer.setIconSize(110, 150);
    view.setItemDelegate(&renderer);
    run(state, view, view.horizontalScrollBar());
}

} // namespace

BENCHMARK(portraitList)->Name("PortraitList/500")->Unit(benchmark::kMillisecond);
BENCHMARK(tileList)->Name("TileList/500")->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize() has taken out the flags it knows, so whatever remains is reported and ends the
    // run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
