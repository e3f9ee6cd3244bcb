#include "integration/app/EndToEnd.h"

#include "controllers/title/SetTitleRatingCommand.h"
#include "services/QueueServiceBase.h"
#include "views/LoginView.h"
#include "views/components/ErrorAlert.h"
#include "views/windows/ConfirmExitWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The longest the event loop may go without running a timer. The sanitizers make the same work
// three to five times slower (a new screen built on a tap: 0.4 s at most in a normal build of a
// 200,000-event run, 0.9 s sanitized), so a sanitized build is held to what it can show.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANDRY_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VANDRY_SANITIZED)
constexpr qint64 kStallBoundMs = 4000;
#else
constexpr qint64 kStallBoundMs = 1000;
#endif

// The window sizes a run turns through: phones and tablets, each way up.
const QSize kSizes[] = {{480, 800}, {800, 480}, {1280, 800}, {800, 1280}, {600, 1024}, {1024, 600}};

// The application's own refusals of an input it cannot act on yet (an add at the end of a queue not
// held whole, a rating of a title whose details did not load): the tap that asked is their cause.
bool refusesAnInput(const ErrorAlert &alert)
{
    const QString refusal = alert.fault() ? alert.fault()->faultString() : QString();
    return refusal == QueueServiceBase::NOT_LOADED || refusal == SetTitleRatingCommand::NOT_LOADED;
}

// Faults the run injects now and then, once each, into a request the application made.
const QJsonObject kFaults[] = {
    {{u"status"_s, 500}},
    {{u"status"_s, 404}},
    {{u"status"_s, 412}},
    {{u"body"_s, u"error-element"_s}},
    {{u"body"_s, u"malformed"_s}},
    {{u"drop"_s, true}},
};

// The hardware keys' stand-ins among the keys a run presses.
const struct
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
} kKeys[] = {
    {Qt::Key_Escape, Qt::NoModifier},  {Qt::Key_F2, Qt::NoModifier},   {Qt::Key_F, Qt::ControlModifier},
    {Qt::Key_Q, Qt::ControlModifier},  {Qt::Key_Tab, Qt::NoModifier},  {Qt::Key_Return, Qt::NoModifier},
    {Qt::Key_Space, Qt::NoModifier},   {Qt::Key_Up, Qt::NoModifier},   {Qt::Key_Down, Qt::NoModifier},
    {Qt::Key_Left, Qt::NoModifier},    {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_A, Qt::NoModifier},
    {Qt::Key_Backspace, Qt::NoModifier},
};

class RandomInput : public EndToEnd
{
protected:
    RandomInput()
        : EndToEnd({.configuredTimeoutMs = 3000, .keychainService = u"vandry-random-input-test"_s, .testPaths = true,
                    .clearApplicationStore = true})
    {
    }

    // The longest time the event loop went without running a timer, while the application ran.
    void watch()
    {
        _watchdog.setInterval(50);
        QObject::connect(&_watchdog, &QTimer::timeout, [this] {
            if (_paused)
                return;
            longestGapMs = qMax(longestGapMs, _sinceTick.restart());
        });
        _watchdog.start();
        pause(false);
    }
    void pause(bool paused)
    {
        _paused = paused;
        _sinceTick.start();
    }

    void restart(const QSize &size)
    {
        pause(true);
        app.reset();
        openStorage();
        start(u"%1x%2"_s.arg(size.width()).arg(size.height()));
        pause(false);
    }

    // Requests the service answered with a fault or a refusal so far: what may explain an alert.
    static int causes()
    {
        int count = 0;
        for (const QJsonValue &entry : standIn->requestLog())
            count += entry[u"fault"_s].isObject() || entry[u"status"_s].toInt() >= 400;
        return count;
    }

    static QStringList apiPaths()
    {
        QStringList paths;
        for (const QJsonValue &entry : standIn->requestLog()) {
            const QString path = entry[u"path"_s].toString();
            if (path.startsWith(u"/api/users/"_s) && !paths.contains(path))
                paths << path;
        }
        return paths;
    }

    QWidget *pick(QRandomGenerator &random, QPoint *local)
    {
        const QPoint at(random.bounded(qMax(1, app->width())), random.bounded(qMax(1, app->height())));
        QWidget *target = app->childAt(at);
        if (!target)
            target = app.get();
        *local = target->mapFrom(app.get(), at);
        return target;
    }

    qint64 longestGapMs = 0;

private:
    QTimer _watchdog;
    QElapsedTimer _sinceTick;
    bool _paused = true;
};

} // namespace

// Random taps, drags, keys and turns against the stand-in, with a fault injected now and then:
// nothing crashes, the event loop never stalls for a second, and every alert has a cause the run
// made. The seed is printed; VANDRY_RANDOM_SEED replays a run, VANDRY_RANDOM_EVENTS sets its
// length.
TEST_F(RandomInput, TapsDragsKeysAndTurnsWithFaults)
{
    const quint32 seed = qEnvironmentVariableIsSet("VANDRY_RANDOM_SEED")
        ? quint32(qEnvironmentVariable("VANDRY_RANDOM_SEED").toUInt())
        : QRandomGenerator::system()->generate();
    const int events = qEnvironmentVariableIsSet("VANDRY_RANDOM_EVENTS")
        ? qEnvironmentVariableIntValue("VANDRY_RANDOM_EVENTS")
        : 1500;
    std::printf("random input: seed %u, %d events; VANDRY_RANDOM_SEED=%u replays it\n", seed, events, seed);
    std::fflush(stdout);
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);

    start(u"480x800"_s);
    ASSERT_NO_FATAL_FAILURE(signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"random"_s));
    watch();

    // Each new alert takes a cause of its own; one that finds none must repeat the message of the last
    // one that did (one fault can show on two screens).
    int used = causes();
    QString lastExplained;
    QHash<const ErrorAlert *, QString> messages; // what each alert showed last
    int restarts = 0, signIns = 0, stays = 0, injected = 0, refusals = 0;
    int onLogin = 0;
    for (int n = 0; n < events; ++n) {
        // A long run says where it is, so a stop part-way still tells how far it went.
        if (n > 0 && n % 10000 == 0) {
            std::printf("random input: %d of %d events, %d faults injected, longest stall %lld ms\n", n, events,
                        injected, static_cast<long long>(longestGapMs));
            std::fflush(stdout);
        }
        const int kind = random.bounded(100);
        QPoint local;
        if (kind < 60) {
            QWidget *target = pick(random, &local);
            QTest::mouseClick(target, Qt::LeftButton, {}, local);
        } else if (kind < 72) {
            QWidget *target = pick(random, &local);
            const QPoint step(random.bounded(-40, 41), random.bounded(-60, 61));
            QTest::mousePress(target, Qt::LeftButton, {}, local);
            for (int i = 1; i <= 4; ++i)
                QTest::mouseMove(target, local + step * i);
            QTest::mouseRelease(target, Qt::LeftButton, {}, local + step * 4);
        } else if (kind < 90) {
            const auto &key = kKeys[random.bounded(int(std::size(kKeys)))];
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : app.get();
            QTest::keyClick(target, key.key, key.modifiers);
        } else if (kind < 92) {
            const QSize size = kSizes[random.bounded(int(std::size(kSizes)))];
            app->resize(size);
        } else if (kind < 93) {
            const QStringList paths = apiPaths();
            if (!paths.isEmpty()) {
                QJsonObject fault = kFaults[random.bounded(int(std::size(kFaults)))];
                fault.insert(u"count"_s, 1);
                ASSERT_TRUE(standIn->injectFault(paths[random.bounded(int(paths.size()))], fault));
                ++injected;
            }
        } else {
            QTest::qWait(random.bounded(5, 60));
        }
        QCoreApplication::processEvents();
        if (HasFatalFailure())
            return;

        // What the run answers for itself: the confirm-exit window says stay, a closed application
        // is started again, a login page after a logout is signed in again.
        for (ConfirmExitWindow *window : app->findChildren<ConfirmExitWindow *>()) {
            if (window->isVisible()) {
                QTest::mouseClick(window->noButton, Qt::LeftButton);
                ++stays;
            }
        }
        if (exits > 0) {
            exits = 0;
            restart(app->size());
            ++restarts;
            continue;
        }
        ViewNavigator *content = mediator().contentNavigator();
        auto *login = content ? qobject_cast<LoginView *>(content->activeView()) : nullptr;
        onLogin = login ? onLogin + 1 : 0;
        if (onLogin > 30) {
            onLogin = 0;
            pause(true);
            if (login->signInAgainButton->isVisible()) {
                QTest::mouseClick(login->signInAgainButton, Qt::LeftButton);
            } else if (QWebEngineView *page = waitForPage(u"/web/oauth/login"_s, 3000)) {
                runScript(page, u"document.querySelector('input[name=login]').value = 'avery';"
                                u"document.querySelector('input[name=password]').value = 'lantern-41';"
                                u"document.querySelector('form').submit();"_s);
                ++signIns;
            }
            pause(false);
        }

        // Every alert that comes up names a fault the run injected or a refusal it caused.
        QStringList raised;
        for (const ErrorAlert *alert : app->findChildren<ErrorAlert *>()) {
            if (alert->message().isEmpty()) {
                messages.remove(alert);
                continue;
            }
            // A screen turned or passed through shows its alert again: not a new one.
            if (!alert->isVisible())
                continue;
            if (messages.value(alert) != alert->message()) {
                if (refusesAnInput(*alert))
                    ++refusals;
                else
                    raised << alert->message();
            }
            messages.insert(alert, alert->message());
        }
        if (!raised.isEmpty()) {
            pause(true);
            const int now = causes();
            pause(false);
            for (const QString &message : std::as_const(raised)) {
                if (used < now) {
                    ++used;
                    lastExplained = message;
                    continue;
                }
                EXPECT_EQ(message, lastExplained) << "event " << n << ": an alert without a cause";
            }
        }
    }
    pause(true);
    EXPECT_LT(longestGapMs, kStallBoundMs) << "the event loop stalled";
    std::printf("random input: %d events, %d faults injected, %d inputs refused, %d restarts, %d sign-ins, %d stays, "
                "longest stall %lld ms, %lld outside openings\n",
                events, injected, refusals, restarts, signIns, stays, static_cast<long long>(longestGapMs),
                static_cast<long long>(urlOpener.opened.size()));
}
