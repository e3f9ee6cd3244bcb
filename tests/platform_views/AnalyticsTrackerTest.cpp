/*
 * Sends page views and events through an AnalyticsTracker whose loads go to a fake loader, then
 * inspects the recorded requests. The tests cover the form fields of a hit, the settings without
 * which nothing is sent, and the queue that lets one hit out at a time. Hits leave from the event
 * loop once an earlier one is answered, so the tests wait before they count.
 */
#include "platform/AnalyticsTracker.h"
#include "platform/Configuration.h"
#include "platform/Redactor.h"
#include "support/FakeLoader.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QUrlQuery>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

const QString Collector = u"http://127.0.0.1:8123/analytics/collect"_s;
const QString Property = u"VA-1234567-1"_s;
// Stands for "no value" in trackEvent. Zero cannot do that, because it is a real value and is sent
// as "0".
const double NoValue = std::numeric_limits<double>::quiet_NaN();

Configuration configured(const QString &collector = Collector, const QString &property = Property)
{
    return Configuration::fromValues({{Configuration::AnalyticsCollector, collector},
                                      {Configuration::AnalyticsPropertyId, property}});
}

// The decoded fields of a form body, in order.
QList<std::pair<QString, QString>> fields(const Loader::Request &request)
{
    return QUrlQuery(QString::fromUtf8(request.formBody)).queryItems(QUrl::FullyDecoded);
}

class AnalyticsTrackerTest : public ::testing::Test
{
protected:
    AnalyticsTrackerTest()
    {
        // Answers each request for which a test has not set up a reply of its own.
        loaders.setFallback([](const Loader::Request &) { return FakeReply{204, {}}; });
    }

    bool waitForRequests(int count)
    {
        // Returns as soon as there are at least count requests. A test that needs an exact number
        // has to check the size afterwards.
        return QTest::qWaitFor([&] { return loaders.requests().size() >= count; }, WaitMs);
    }

    FakeLoaderFactory loaders;
};

TEST_F(AnalyticsTrackerTest, HitsCarryTheirFieldsAndThePropertyToTheCollector)
{
    // Registered so that the label of the last event below has something to redact before it is
    // sent.
    Redactor::addSecret(u"s3cret-token"_s);
    AnalyticsTracker tracker(configured(), loaders);
    tracker.trackPageview(u"/Browse Genre: Drama & Crime"_s);
    // NaN leaves out the value field, just as the empty label in the next call leaves out the
    // label field.
    tracker.trackEvent(u"Login View"_s, u"login"_s, u"successfulLogin"_s, NoValue);
    tracker.trackEvent(u"Catalog Details"_s, u"rate"_s, QString(), 3.5);
    tracker.trackEvent(u"Errors"_s, u"fault"_s, u"token s3cret-token refused"_s, 0);
    ASSERT_TRUE(waitForRequests(4));

    using F = QList<std::pair<QString, QString>>;
    const QList<F> expected{
        {{u"type"_s, u"page"_s}, {u"path"_s, u"/Browse Genre: Drama & Crime"_s}, {u"property"_s, Property}},
        {{u"type"_s, u"event"_s}, {u"category"_s, u"Login View"_s}, {u"action"_s, u"login"_s},
         {u"label"_s, u"successfulLogin"_s}, {u"property"_s, Property}},
        {{u"type"_s, u"event"_s}, {u"category"_s, u"Catalog Details"_s}, {u"action"_s, u"rate"_s},
         {u"value"_s, u"3.5"_s}, {u"property"_s, Property}},
        {{u"type"_s, u"event"_s}, {u"category"_s, u"Errors"_s}, {u"action"_s, u"fault"_s},
         {u"label"_s, u"token (REDACTED) refused"_s}, {u"value"_s, u"0"_s}, {u"property"_s, Property}},
    };
    ASSERT_EQ(loaders.requests().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const Loader::Request &request = loaders.requests().at(i);
        EXPECT_EQ(request.url, QUrl(Collector));
        EXPECT_EQ(request.method, Loader::Method::Post);
        EXPECT_EQ(fields(request), expected.at(i));
        EXPECT_FALSE(request.formBody.contains("s3cret"));
    }
}

TEST_F(AnalyticsTrackerTest, SendsNothingWithoutAWebCollectorAndAProperty)
{
    struct Case
    {
        const char *what;
        QString collector;
        QString property;
    };
    const QList<Case> cases{
        {"no collector", QString(), Property},
        {"not a web address", u"file:///tmp/hits"_s, Property},
        {"no host", u"http:///collect"_s, Property},
        {"no property", Collector, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        AnalyticsTracker tracker(configured(c.collector, c.property), loaders);
        EXPECT_FALSE(tracker.isEnabled());
        tracker.trackPageview(u"/Main Menu"_s);
        tracker.trackEvent(u"a"_s, u"b"_s, u"c"_s, 1);
        // Gives a hit that was wrongly queued time to reach the loader before the check.
        QTest::qWait(20);
        EXPECT_TRUE(loaders.requests().isEmpty());
    }
}

TEST_F(AnalyticsTrackerTest, OneHitAtATimeAndAFailedOneIsNotSentAgain)
{
    // Replies are used in order: the first hit gets a 500, the second no connection, and the third
    // the fallback 204.
    loaders.answer(u"/analytics/collect"_s, FakeReply::httpError(500));
    loaders.answer(u"/analytics/collect"_s, FakeReply::noConnection());
    AnalyticsTracker tracker(configured(), loaders);
    for (const QString &path : {u"/1"_s, u"/2"_s, u"/3"_s})
        tracker.trackPageview(path);
    // The first hit goes out within trackPageview itself; the other two wait for its answer.
    EXPECT_EQ(loaders.requests().size(), 1) << "a second load would cancel the first hit";

    ASSERT_TRUE(waitForRequests(3));
    // Three requests have arrived by now; the extra wait would reveal a failed hit being sent
    // again.
    QTest::qWait(50);
    ASSERT_EQ(loaders.requests().size(), 3);
    EXPECT_EQ(loaders.cancels(), 0);
    // Field 0 is the type and field 1 the path, so this checks that /1, /2 and /3 went out in that
    // order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fields(loaders.requests().at(i)).at(1).second, u"/"_s + QString::number(i + 1));
}

TEST_F(AnalyticsTrackerTest, SilentCollectorDoesNotMakeHitsPileUp)
{
    FakeReply slow{204, {}};
    // Long enough to keep the first hit in flight while the loop below fills the queue.
    slow.delayMs = 100;
    loaders.answer(u"/analytics/collect"_s, slow);
    AnalyticsTracker tracker(configured(), loaders);
    // One hit is in flight, MaxQueued wait, and the remaining 50 find the queue full and are
    // dropped.
    for (int i = 0; i < AnalyticsTracker::MaxQueued + 51; ++i)
        tracker.trackPageview(u"/"_s + QString::number(i));

    ASSERT_TRUE(waitForRequests(AnalyticsTracker::MaxQueued + 1));
    QTest::qWait(50);
    EXPECT_EQ(loaders.requests().size(), AnalyticsTracker::MaxQueued + 1) << "the one in flight and a full queue";
    // Paths count from 0: /0 is in flight and /1 to /MaxQueued are queued. Ending at /MaxQueued
    // shows that the newest hits are dropped and the older ones kept.
    EXPECT_EQ(fields(loaders.requests().last()).at(1).second, u"/"_s + QString::number(AnalyticsTracker::MaxQueued));
}

} // namespace
