#pragma once

#include <QObject>
#include <QQueue>
#include <QString>
#include <QUrl>
#include <QList>

#include <utility>

class Configuration;
class Loader;
class LoaderFactory;

// Sends page views and events, one form POST each, to the configured collector for the configured
// property, one at a time and in order. Every text goes through the redactor first. Without a
// collector on http or https, or without a property id, nothing is sent. A hit that fails is
// dropped: a hit sent twice would count twice.
class AnalyticsTracker : public QObject
{
    Q_OBJECT

public:
    // Hits waiting beyond this are dropped, so a silent collector cannot make us hoard them.
    static constexpr int MaxQueued = 100;

    AnalyticsTracker(const Configuration &configuration, LoaderFactory &loaders, QObject *parent = nullptr);

    bool isEnabled() const { return !_collector.isEmpty(); }

    void trackPageview(const QString &path);
    // A null label is left out, as is a NaN value.
    void trackEvent(const QString &category, const QString &action, const QString &label, double value);

private:
    using Fields = QList<std::pair<QString, QString>>;

    void enqueue(Fields hit);
    void sendNext();

    QUrl _collector;
    QString _propertyId;
    Loader *_loader;
    QQueue<QByteArray> _queue;
    bool _sending = false;
};
