/*
 * Queues usage hits as ready form bodies and posts them one after another through a single loader.
 * The track methods redact the texts and enqueue() encodes them; sendNext() starts a request only
 * when none is under way, and the loader's end signals start the next.
 */
#include "platform/AnalyticsTracker.h"

#include "platform/Configuration.h"
#include "platform/Loader.h"
#include "platform/Log.h"
#include "platform/Redactor.h"

#include <cmath>

using namespace Qt::StringLiterals;

AnalyticsTracker::AnalyticsTracker(const Configuration &configuration, LoaderFactory &loaders, QObject *parent)
    : QObject(parent)
    , _propertyId(configuration.value(Configuration::AnalyticsPropertyId))
    , _loader(loaders.createLoader(this))
{
    // _collector is filled only when all conditions hold; isEnabled() tests just that, so an empty
    // one keeps enqueue() from queuing anything.
    const QUrl collector = configuration.url(Configuration::AnalyticsCollector);
    const bool web = collector.scheme() == u"http"_s || collector.scheme() == u"https"_s;
    if (collector.isValid() && web && !collector.host().isEmpty() && !_propertyId.isEmpty())
        _collector = collector;
    else
        qCInfo(lcUi) << "analytics off: no collector or property configured";

    // Success and both kinds of failure must end here, or _sending would stay set and the queue
    // would stop.
    auto next = [this] {
        _sending = false;
        sendNext();
    };
    connect(_loader, &Loader::complete, this, next);
    connect(_loader, &Loader::ioError, this, [next](const QString &text, int status) {
        qCDebug(lcUi) << "analytics hit dropped:" << status << text;
        next();
    });
    connect(_loader, &Loader::securityError, this, [next](const QString &text) {
        qCDebug(lcUi) << "analytics hit dropped:" << text;
        next();
    });
}

void AnalyticsTracker::trackPageview(const QString &path)
{
    enqueue({{u"type"_s, u"page"_s}, {u"path"_s, Redactor::redact(path)}});
}

void AnalyticsTracker::trackEvent(const QString &category, const QString &action, const QString &label, double value)
{
    Fields hit{{u"type"_s, u"event"_s},
                {u"category"_s, Redactor::redact(category)},
                {u"action"_s, Redactor::redact(action)}};
    if (!label.isNull())
        hit.append({u"label"_s, Redactor::redact(label)});
    // Fifteen digits keep 1234567 as written; the default of six would give 1.23457e+06.
    if (!std::isnan(value))
        hit.append({u"value"_s, QString::number(value, 'g', 15)});
    enqueue(hit);
}

void AnalyticsTracker::enqueue(Fields hit)
{
    if (!isEnabled())
        return;
    // The hit under way has already left the queue, so it does not count towards the limit.
    if (_queue.size() >= MaxQueued) {
        qCDebug(lcUi) << "analytics queue full, hit dropped";
        return;
    }
    hit.append({u"property"_s, _propertyId});
    QByteArray body;
    for (const auto &[name, value] : hit) {
        if (!body.isEmpty())
            body += '&';
        // Encoding both sides keeps '&' and '=' inside a text apart from the separators: "a&b"
        // becomes "a%26b".
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    _queue.enqueue(body);
    sendNext();
}

void AnalyticsTracker::sendNext()
{
    if (_sending || _queue.isEmpty())
        return;
    // Set before load(), so that an answer signalled from within that call can clear it again.
    _sending = true;
    _loader->load(Loader::Request{_collector, Loader::Method::Post, _queue.dequeue()});
}
