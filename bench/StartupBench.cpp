// Start-up of the real application with a stored sign-in, against the stand-in, to the first paint
// of the main menu (phone) and to the settled menu, beside a bare QWebEngineView loading a local
// page in the same run. ratio_to_bare_webview is the whole start to the first paint over the bare
// view's load, nothing subtracted; settled_ratio the same for the settled menu: the slide over, no
// request of the start out, no page loading, and no turn of the event loop longer than 50 ms, for
// half a second after it.
//
// Each start is a process of its own, as a person's start is: the benchmark runs itself again as
// the application ("--start-app CONFIG") or as the bare web view ("--start-webview"); the child
// reports its times on one line. The application's own time is the whole start less the time in
// which one of its API requests was out (from each request's send to its answer). The stand-in
// runs once for the benchmark; the sign-in is stored (keychain and credential store) before the
// first start of each account, and one untimed start puts the account's pages in the store.
//
// Run it under the test keyring, as the tests are, so the stored sign-in has a keychain:
//   QT_QPA_PLATFORM=offscreen tests/support/with-keyring build/vandry_startup_bench
// (as root also QTWEBENGINE_DISABLE_SANDBOX=1).

#include "app/Vandry.h"
#include "platform/Configuration.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/Device.h"
#include "platform/KeychainSecretStore.h"
#include "platform/Loader.h"
#include "platform/NetworkLoader.h"
#include "platform/Redactor.h"
#include "support/StandIn.h"
#include "views/MainMenuView.h"
#include "views/skins/Theme.h"
#include "webapis/events/AccessTokenResultEvent.h"
#include "webapis/events/AuthenticationResultEvent.h"
#include "webapis/services/AccessTokenService.h"
#include "webapis/services/AuthenticationService.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/services/ServiceStorage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QAbstractAnimation>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int StartTimeoutMs = 60000;

// The intervals in which at least one API request was out, merged.
class RequestTimes
{
public:
    void add(qint64 start, qint64 end) { _spans.push_back({start, end}); }

    qint64 waitedNs() const
    {
        std::vector<std::pair<qint64, qint64>> spans = _spans;
        std::sort(spans.begin(), spans.end());
        qint64 waited = 0, reach = -1;
        for (const auto &[start, end] : spans) {
            if (end <= reach)
                continue;
            waited += end - std::max(start, reach);
            reach = end;
        }
        return waited;
    }
    int count() const { return int(_spans.size()); }
    int out = 0; // requests out now

private:
    std::vector<std::pair<qint64, qint64>> _spans;
};

// A network loader that notes when each request to the API went out and when it ended.
class TimedLoader : public Loader
{
public:
    TimedLoader(QNetworkAccessManager *manager, const QString &apiBase, const QElapsedTimer &clock,
                RequestTimes &times, QObject *parent)
        : Loader(parent), _inner(new NetworkLoader(manager, this)), _apiBase(apiBase), _clock(clock), _times(times)
    {
        connect(_inner, &Loader::status, this, &Loader::status);
        connect(_inner, &Loader::progress, this, &Loader::progress);
        connect(_inner, &Loader::complete, this, [this](const QByteArray &body) {
            end();
            Q_EMIT complete(body);
        });
        connect(_inner, &Loader::ioError, this, [this](const QString &text, int status, const QString &detail) {
            end();
            Q_EMIT ioError(text, status, detail);
        });
        connect(_inner, &Loader::securityError, this, [this](const QString &text) {
            end();
            Q_EMIT securityError(text);
        });
    }

    void load(const Request &request) override
    {
        end();
        if (request.url.toString().startsWith(_apiBase)) {
            _start = _clock.nsecsElapsed();
            ++_times.out;
        }
        _inner->load(request);
    }
    void cancel() override
    {
        end();
        _inner->cancel();
    }

private:
    void end()
    {
        if (_start >= 0) {
            _times.add(_start, _clock.nsecsElapsed());
            --_times.out;
        }
        _start = -1;
    }

    NetworkLoader *_inner;
    const QString _apiBase;
    const QElapsedTimer &_clock;
    RequestTimes &_times;
    qint64 _start = -1;
};

class TimedLoaderFactory : public LoaderFactory
{
public:
    TimedLoaderFactory(const QString &apiBase, const QElapsedTimer &clock, RequestTimes &times)
        : _apiBase(apiBase), _clock(clock), _times(times)
    {
    }
    Loader *createLoader(QObject *parent) override
    {
        return new TimedLoader(&_manager, _apiBase, _clock, _times, parent);
    }

private:
    QNetworkAccessManager _manager;
    const QString _apiBase;
    const QElapsedTimer &_clock;
    RequestTimes &_times;
};

// Notes the first paint of the main menu, then watches for the settled menu and ends the run.
class FirstPaint : public QObject
{
public:
    static constexpr qint64 LongTurnNs = 50'000'000;
    static constexpr qint64 QuietNs = 500'000'000;

    FirstPaint(const QElapsedTimer &clock, const RequestTimes &times, QWidget &window)
        : _clock(clock), _times(times), _window(window)
    {
        _probe.setInterval(5);
        QObject::connect(&_probe, &QTimer::timeout, this, [this] { look(); });
    }
    qint64 atNs = -1;
    qint64 settledNs = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (atNs < 0 && event->type() == QEvent::Paint && qobject_cast<MainMenuView *>(watched)) {
            atNs = _busyUntil = _lastLook = _clock.nsecsElapsed();
            _probe.start();
        }
        return false;
    }

private:
    bool busy() const
    {
        if (_times.out > 0)
            return true;
        for (const QAbstractAnimation *animation : _window.findChildren<QAbstractAnimation *>()) {
            if (animation->state() == QAbstractAnimation::Running)
                return true;
        }
        for (const QWebEngineView *view : _window.findChildren<QWebEngineView *>()) {
            if (view->page() && view->page()->isLoading())
                return true;
        }
        return false;
    }

    void look()
    {
        const qint64 now = _clock.nsecsElapsed();
        if (now - _lastLook > LongTurnNs || busy())
            _busyUntil = now;
        _lastLook = now;
        if (now - _busyUntil >= QuietNs) {
            settledNs = _busyUntil;
            _probe.stop();
            QCoreApplication::exit(0);
        }
    }

    const QElapsedTimer &_clock;
    const RequestTimes &_times;
    QWidget &_window;
    QTimer _probe;
    qint64 _busyUntil = -1;
    qint64 _lastLook = -1;
};

void report(const QJsonObject &times)
{
    std::printf("%s\n", QJsonDocument(times).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}

// The application as main() starts it, with its requests timed.
int startApplication(int argc, char **argv, const QString &configPath)
{
    Redactor::installMessageFilter();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"vandry"_s);
    QElapsedTimer clock;
    clock.start();

    const QStringList arguments{u"vandry"_s, u"--config"_s, configPath, u"--device"_s, u"phone"_s};
    const Configuration configuration = Configuration::fromArguments(arguments);
    Device device(arguments);
    RequestTimes times;
    ServiceEnvironment environment;
    environment.configuration = configuration;
    environment.loaderFactory = std::make_shared<TimedLoaderFactory>(configuration.value(Configuration::RestBase), clock, times);
    ServiceEnvironment::install(std::move(environment));
    Theme::apply(app);

    DesktopUrlOpener urlOpener;
    int status = 0;
    qint64 settledNs = -1, paintNs = -1;
    {
        Vandry vandry(device, urlOpener);
        FirstPaint paint(clock, times, vandry);
        app.installEventFilter(&paint);
        vandry.resize(device.preferredWindowSize().isValid() ? device.preferredWindowSize() : Device::PhoneSize);
        vandry.show();
        QTimer::singleShot(StartTimeoutMs, &app, [] { QCoreApplication::exit(1); });
        status = QApplication::exec();
        app.removeEventFilter(&paint);
        paintNs = paint.atNs;
        settledNs = paint.settledNs;
    }
    if (status != 0 || paintNs < 0 || settledNs < 0) {
        std::printf("no settled main menu within %d ms\n", StartTimeoutMs);
        return 1;
    }
    const double total = double(paintNs) / 1e6;
    const double waited = double(times.waitedNs()) / 1e6;
    report({{u"total_ms"_s, total}, {u"settled_ms"_s, double(settledNs) / 1e6}, {u"waited_ms"_s, waited},
            {u"own_ms"_s, total - waited}, {u"requests"_s, times.count()}});
    return 0;
}

// A bare web view showing a local page, to its load.
int startWebView(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    QWebEngineView view;
    view.resize(Device::PhoneSize);
    qint64 loaded = -1;
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&](bool ok) {
        loaded = ok ? clock.nsecsElapsed() : -1;
        QCoreApplication::exit(ok ? 0 : 1);
    });
    view.setHtml(u"<html><body><p>A local page.</p></body></html>"_s);
    view.show();
    QTimer::singleShot(StartTimeoutMs, &app, [] { QCoreApplication::exit(1); });
    if (QApplication::exec() != 0 || loaded < 0)
        return 1;
    report({{u"total_ms"_s, double(loaded) / 1e6}});
    return 0;
}

// --- the parent ------------------------------------------------------------------------------

StandIn *standIn = nullptr;

QJsonObject runChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = child.waitForFinished(StartTimeoutMs + 10000);
    const QByteArray out = child.readAllStandardOutput();
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "A start ended with status %d: %s\n", child.exitCode(), out.constData());
        return {};
    }
    const QList<QByteArray> lines = out.trimmed().split('\n');
    return QJsonDocument::fromJson(lines.last()).object();
}

// The sign-in that the application finds stored at its next start: the access token in the
// credential store, its secret in the keychain.
bool storeSignIn(const Configuration &configuration, const QString &login, const QString &password)
{
    ServiceEnvironment environment;
    environment.configuration = configuration;
    ServiceEnvironment::install(std::move(environment));
    ServiceStorage::install(nullptr);
    ServiceStorage &storage = ServiceStorage::getInstance();
    QElapsedTimer waited;
    waited.start();
    while (!storage.isReady() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    storage.logout();

    const auto waitFor = [](EventDispatcher &source, const QString &type) {
        bool arrived = false;
        source.addEventListener(type, &source, [&](const Event &) { arrived = true; });
        QElapsedTimer time;
        time.start();
        while (!arrived && time.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        source.removeEventListener(type, &source);
        return arrived;
    };
    AuthenticationService auth;
    auth.setConsumerKey(configuration.value(Configuration::ConsumerKey), configuration.value(Configuration::ConsumerSecret));
    auth.setAutoSaveAuthorization(true);
    QUrl loginPage;
    auth.addEventListener(AuthenticationResultEvent::RESULT, &loginPage, [&](const Event &event) {
        const auto &result = static_cast<const AuthenticationResultEvent &>(event);
        loginPage = QUrl::fromEncoded(result.authorizationURL().toUtf8(), QUrl::StrictMode);
    });
    auth.requestToken(configuration.value(Configuration::MakerBase) + u"/vandry/loginComplete.html"_s);
    if (!waitFor(auth, AuthenticationResultEvent::RESULT) || !standIn->authorize(loginPage, login, password))
        return false;
    AccessTokenService access;
    access.getAccessToken();
    if (!waitFor(access, AccessTokenResultEvent::RESULT) || !storage.accessTokenExists())
        return false;
    // The keychain writes in the background: the sign-in is stored once a new reader finds it.
    bool stored = false;
    for (int attempt = 0; attempt < 100 && !stored; ++attempt) {
        bool answered = false;
        KeychainSecretStore reader;
        reader.read(ServiceStorage::SECRET_KEY, [&](SecretStore::Result result, const QByteArray &) {
            stored = result == SecretStore::Result::Stored;
            answered = true;
        });
        while (!answered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!stored)
            QThread::msleep(100);
    }
    ServiceStorage::install(nullptr);
    return stored;
}

void startUp(benchmark::State &state, const QString &login, const QString &password)
{
    const Configuration configuration = Configuration::load(standIn->configPath());
    if (!standIn->reset() || !storeSignIn(configuration, login, password)) {
        state.SkipWithError("the sign-in could not be stored");
        return;
    }
    const QStringList app{u"--start-app"_s, standIn->configPath()};
    // The first start of this subscriber fetches the user and stores the pages the next ones find.
    if (runChild(app).isEmpty()) {
        state.SkipWithError("the application did not reach its main menu");
        return;
    }
    double own = 0, waited = 0, total = 0, settled = 0, bare = 0, requests = 0;
    for (auto _ : state) {
        const QJsonObject started = runChild(app);
        const QJsonObject view = runChild({u"--start-webview"_s});
        if (started.isEmpty() || view.isEmpty()) {
            state.SkipWithError("a start did not finish");
            return;
        }
        own += started[u"own_ms"_s].toDouble();
        waited += started[u"waited_ms"_s].toDouble();
        total += started[u"total_ms"_s].toDouble();
        settled += started[u"settled_ms"_s].toDouble();
        requests += started[u"requests"_s].toDouble();
        bare += view[u"total_ms"_s].toDouble();
        state.SetIterationTime(started[u"total_ms"_s].toDouble() / 1e3);
    }
    const double n = double(state.iterations());
    state.counters["own_ms"] = own / n;
    state.counters["waited_ms"] = waited / n;
    state.counters["total_ms"] = total / n;
    state.counters["settled_ms"] = settled / n;
    state.counters["api_requests"] = requests / n;
    state.counters["bare_webview_ms"] = bare / n;
    state.counters["ratio_to_bare_webview"] = bare > 0 ? total / bare : 0;
    state.counters["settled_ratio"] = bare > 0 ? settled / bare : 0;
}

} // namespace

// The 36-entry account and the 540-entry one of the stand-in's demo data.
BENCHMARK_CAPTURE(startUp, SmallAccount, u"avery"_s, u"lantern-41"_s)
        ->Name("StartUp/36")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(startUp, LargeAccount, u"morgan"_s, u"harbor-527"_s)
        ->Name("StartUp/540")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--start-app") == 0)
        return startApplication(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc >= 2 && qstrcmp(argv[1], "--start-webview") == 0)
        return startWebView(argc, argv);

    QCoreApplication app(argc, argv);
    QApplication::setApplicationName(u"vandry"_s);
    StandIn service;
    if (!service.start()) {
        std::fprintf(stderr, "The stand-in did not start.\n");
        return 1;
    }
    standIn = &service;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
