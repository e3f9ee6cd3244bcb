#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

// What the review-site client needs of an HTTP loader: one plain GET at a time with its answer read
// as text. Every request ends later on the event loop with one status notice and then exactly one
// of complete, ioError or securityError; the application hands in loaders backed by its own, with
// their timeout.
class TextLoader : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~TextLoader() override = default;

    virtual void load(const QUrl &url) = 0;

Q_SIGNALS:
    void status(int httpStatus);
    void progress(qint64 received, qint64 total);
    void complete(const QString &text);
    void ioError(const QString &text, int httpStatus);
    void securityError(const QString &text);
};

// Makes a loader owned by the given parent.
using TextLoaderFactory = std::function<TextLoader *(QObject *parent)>;
