#include "integration/app/EndToEnd.h"

#include "app/VandryContextBase.h"
#include "models/AuthenticationModel.h"
#include "platform/KeyValueStore.h"
#include "platform/NetworkLoader.h"
#include "utils/TransformUtil.h"
#include "views/LoadingView.h"
#include "views/LoginView.h"
#include "views/MainMenuView.h"
#include "views/components/ErrorAlert.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/services/ServiceStorage.h"
#include "support/Wait.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Short, so that a delay past it costs little; the application reads it as its own setting.
constexpr int kTimeoutMs = 1500;
// The loading screen's stall period: a failure must be named before it would offer a reload.
constexpr int kStallMs = 10000;

// The requests of a start with a stored sign-in. The clock is asked only after a refusal, so its
// row refuses the disc queue once to make the application ask.
enum class Road { Subscriber, DiscQueue, InstantQueue, Analytics, Advertisement, Clock };

enum class Outcome { Menu, Message, Login, Nothing };

std::string nameOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Menu:
        return "the menu";
    case Outcome::Message:
        return "a message on the loading screen";
    case Outcome::Login:
        return "the login page";
    case Outcome::Nothing:
        break;
    }
    return "nothing";
}

struct Fault
{
    const char *name;
    QJsonObject spec;
    // What the user reads when the fault ends a queue load; empty: the apology for a server error.
    QString message;
    // A clock check and a second try get past it when it comes once.
    bool passesOnRetry = false;
    // Answered with a body, so a clock answer with it measures nothing and the call goes on.
    bool answerBody = false;
    // The network library sends a request again by itself when its connection closes unanswered.
    bool resent = false;
};

const Fault kFaults[] = {
    {"status 500", {{u"status"_s, 500}}, {}},
    {"status 401", {{u"status"_s, 401}}, u"API Fault, Invalid Signature. Please check your internet connection."_s, true},
    {"status 404", {{u"status"_s, 404}}, u"Resource not found"_s},
    {"Error element", {{u"body"_s, u"error-element"_s}}, u"Injected failure"_s, false, true},
    {"Error root", {{u"body"_s, u"error-root"_s}}, u"Injected failure"_s, false, true},
    {"malformed", {{u"body"_s, u"malformed"_s}}, u"The service's answer could not be read."_s, false, true},
    {"empty", {{u"body"_s, u"empty"_s}}, u"The service's answer could not be read."_s, false, true},
    {"timestamp", {{u"body"_s, u"timestamp-invalid"_s}}, u"Timestamp Is Invalid"_s, true, true},
    {"delay", {{u"delay_ms"_s, 3 * kTimeoutMs}}, NetworkLoader::TimeoutText},
    {"drop", {{u"drop"_s, true}}, NetworkLoader::ClosedText, false, false, true},
};

QString apology()
{
    return TransformUtil::transformErrorDetailToError(
        NetflixFaultEvent(NetflixFaultEvent::FAULT, ServiceFault(u"ioError"_s, u"IO Service Error"_s, u"Internal error"_s)));
}

// What the start with the fault gives: the menu where the application goes on without the answer
// (a failed subscriber fetch keeps the stored subscriber; analytics and the advertisement are
// extras), a message where a queue could not be loaded, the login page where the service refuses
// the stored sign-in for good.
Outcome expected(Road road, const Fault &fault, bool persistent)
{
    const bool resentPast = fault.resent && !persistent;
    const bool passes = (fault.passesOnRetry || fault.resent) && !persistent;
    switch (road) {
    case Road::Subscriber:
        return QLatin1StringView(fault.name) == "status 401"_L1 && persistent ? Outcome::Login : Outcome::Menu;
    case Road::DiscQueue:
    case Road::InstantQueue:
        return passes ? Outcome::Menu : Outcome::Message;
    case Road::Analytics:
    case Road::Advertisement:
        return Outcome::Menu;
    case Road::Clock:
        // One measurement per call: an answer without a time leaves the offset as it was and
        // the queue is asked again, which then answers.
        return fault.answerBody || resentPast ? Outcome::Menu : Outcome::Message;
    }
    return Outcome::Nothing;
}

class StartupRoad : public EndToEnd, public ::testing::WithParamInterface<Road>
{
protected:
    StartupRoad()
        : EndToEnd({.configuredTimeoutMs = kTimeoutMs, .keychainService = u"vandry-startup-road-test"_s,
                    .testPaths = true, .clearApplicationStore = true})
    {
    }

    // The application's own store, without the times of the requests.
    static QVariantMap records()
    {
        QVariantMap kept;
        KeyValueStore store(VandryContextBase::APPLICATION_STORE);
        for (const QString &key : store.keys())
            if (!key.contains(u"LastRequest"_s))
                kept.insert(key, store.value(key));
        return kept;
    }

    static QStringList changedKeys(const QVariantMap &now, const QVariantMap &then)
    {
        QStringList changed;
        for (const QString &key : QSet<QString>(now.keyBegin(), now.keyEnd()) | QSet<QString>(then.keyBegin(), then.keyEnd()))
            if (now.value(key) != then.value(key))
                changed << key;
        changed.sort();
        return changed;
    }

    // A sign-in through the page, then the addresses of the road as that start asked them.
    void signInAndLearnTheRoad()
    {
        app.reset();
        ServiceStorage::getInstance().logout();
        KeyValueStore(VandryContextBase::APPLICATION_STORE).clear();
        ASSERT_NO_FATAL_FAILURE(openStorage());
        start(u"480x800"_s);
        ASSERT_NO_FATAL_FAILURE(signInThroughThePage(u"avery"_s, u"lantern-41"_s, u"startup-road"_s));
        ASSERT_TRUE(waitForPage(u"dpi-adsense.html"_s));
        app.reset();
        userId = ServiceStorage::getInstance().userId();
        ASSERT_FALSE(userId.isEmpty());
        paths.clear();
        for (const QJsonValue &entry : standIn->requestLog()) {
            const QString path = entry[u"path"_s].toString();
            for (const QString &part : {u"/queues/disc"_s, u"/queues/instant"_s, u"dpi-adsense.html"_s})
                if (path.contains(part) && !paths.contains(part))
                    paths.insert(part, path);
        }
        ASSERT_EQ(paths.size(), 3) << "the start asked for both queues and the advertisement";
        before = records();
        ASSERT_TRUE(before.contains(AuthenticationModel::APPLICATION_USER));
    }

    bool inject(Road road, const Fault &fault, int count)
    {
        QJsonObject spec = fault.spec;
        spec.insert(u"count"_s, count);
        switch (road) {
        case Road::Subscriber:
            return standIn->injectFault(u"/api/users/"_s + userId, spec);
        case Road::DiscQueue:
            return standIn->injectFault(paths.value(u"/queues/disc"_s), spec);
        case Road::InstantQueue:
            return standIn->injectFault(paths.value(u"/queues/instant"_s), spec);
        case Road::Analytics:
            return standIn->injectFault(u"/analytics/collect"_s, spec);
        case Road::Advertisement:
            return standIn->injectFault(paths.value(u"dpi-adsense.html"_s), spec);
        case Road::Clock:
            return standIn->injectFault(paths.value(u"/queues/disc"_s), {{u"count"_s, 1}, {u"status"_s, 401}})
                && standIn->injectFault(u"/api/oauth/clock/time"_s, spec);
        }
        return false;
    }

    // Whichever comes first: the menu, a message on the loading screen, or the login page.
    Outcome waitForOutcome(QString *message)
    {
        Outcome outcome = Outcome::Nothing;
        (void)QTest::qWaitFor(
            [&] {
                ViewNavigator *content = mediator().contentNavigator();
                QWidget *active = content ? content->activeView() : nullptr;
                if (content && content->isTransitioning())
                    return false;
                if (qobject_cast<MainMenuView *>(active))
                    outcome = Outcome::Menu;
                else if (auto *login = qobject_cast<LoginView *>(active)) {
                    outcome = Outcome::Login;
                    *message = login->errorContainer->isVisibleTo(login) ? login->errorContainer->message() : QString();
                } else if (auto *loading = qobject_cast<LoadingView *>(active);
                           loading && loading->errorContainer->isVisibleTo(loading)) {
                    outcome = Outcome::Message;
                    *message = loading->errorContainer->message();
                }
                return outcome != Outcome::Nothing;
            },
            WaitMs);
        return outcome;
    }

    QString userId;
    QHash<QString, QString> paths;
    QVariantMap before;
};

// For each fault, once and for good: the start ends where it should, no sooner than its cause and
// never in silence, and a second start with the faults gone finds the stored sign-in and records
// as they were (the refused sign-in excepted, which is dropped on purpose).
TEST_P(StartupRoad, EachFaultOnceAndForGood)
{
    const Road road = GetParam();
    bool signedIn = false;
    for (const bool persistent : {false, true}) {
        for (const Fault &fault : kFaults) {
            SCOPED_TRACE(std::string(fault.name) + (persistent ? ", for good" : ", once"));
            if (!signedIn) {
                ASSERT_NO_FATAL_FAILURE(signInAndLearnTheRoad());
                signedIn = true;
            }
            ASSERT_TRUE(standIn->reset());
            ASSERT_TRUE(inject(road, fault, persistent ? 1000 : 1));
            const Outcome want = expected(road, fault, persistent);

            ASSERT_NO_FATAL_FAILURE(openStorage());
            QElapsedTimer elapsed;
            elapsed.start();
            start(u"480x800"_s);
            QString message;
            const Outcome got = waitForOutcome(&message);
            EXPECT_EQ(nameOf(got), nameOf(want));
            if (got == Outcome::Message) {
                EXPECT_LT(elapsed.elapsed(), kStallMs) << "named before the loading screen gives up";
                EXPECT_EQ(message.toStdString(), (fault.message.isEmpty() ? apology() : fault.message).toStdString());
            }
            if (got == Outcome::Login) {
                EXPECT_EQ(message.toStdString(), AuthenticationModel::SIGN_IN_REFUSED.toStdString());
                screenshot(u"startup-road-refused-sign-in"_s);
            }
            if (road == Road::Advertisement && got == Outcome::Menu) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return requestsContaining(paths.value(u"dpi-adsense.html"_s)) > 0; },
                                            WaitMs))
                    << "the banner asked for its faulted page";
            }
            EXPECT_EQ(exits, 0);
            app.reset();

            // The faults gone, a second start.
            ASSERT_TRUE(standIn->reset());
            ASSERT_NO_FATAL_FAILURE(openStorage());
            const bool dropped = want == Outcome::Login;
            EXPECT_EQ(ServiceStorage::getInstance().accessTokenExists(), !dropped);
            if (dropped) {
                EXPECT_FALSE(records().contains(AuthenticationModel::APPLICATION_USER));
            } else {
                EXPECT_EQ(ServiceStorage::getInstance().userId(), userId);
                EXPECT_EQ(changedKeys(records(), before).join(u", "_s).toStdString(), "")
                    << "the faulted start changed what was stored";
            }
            start(u"480x800"_s);
            if (dropped) {
                EXPECT_TRUE(waitForScreen<LoginView>()) << "a dropped sign-in asks for a new one";
                signedIn = false;
            } else {
                EXPECT_TRUE(waitForScreen<MainMenuView>());
                EXPECT_EQ(requestsContaining(u"/api/oauth/request_token"_s), 0) << "no new sign-in";
            }
            app.reset();
        }
    }
}

std::string roadName(const ::testing::TestParamInfo<Road> &info)
{
    const char *const names[] = {"Subscriber", "DiscQueue", "InstantQueue", "Analytics", "Advertisement", "Clock"};
    return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Road, StartupRoad,
                         ::testing::Values(Road::Subscriber, Road::DiscQueue, Road::InstantQueue, Road::Analytics,
                                           Road::Advertisement, Road::Clock),
                         roadName);

} // namespace
