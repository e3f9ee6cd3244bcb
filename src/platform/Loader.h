#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

// One HTTP request at a time; a new load() cancels the one in flight. Every request ends with
// one status notice followed by exactly one of complete, ioError or securityError, always later
// on the event loop, never inside load(). ioError: every status of 400 and above (the body is not
// read), status 0 when no answer came (timeout, refused connection), and a refused redirect.
// A POST, and a GET marked as an edit, goes out at most once: when its connection closes before
// the answer, it ends in ioError, and only the caller may decide to send it again.
// progress may come before the status. After cancel() no notice of that request arrives. An
// ioError's text is a sentence for the subscriber, its detail the technical cause for the log and
// the error report; neither ever carries the request's URL or query.
class Loader : public QObject
{
    Q_OBJECT
public:
    enum class Method { Get, Post };

    struct Request
    {
        QUrl url;
        Method method = Method::Get;
        QByteArray formBody; // application/x-www-form-urlencoded, for Post
        // A GET that changes something at the service (it names its method in the query).
        bool edit = false;
    };

    using QObject::QObject;
    ~Loader() override = default;

    virtual void load(const Request &request) = 0;
    virtual void cancel() = 0;

Q_SIGNALS:
    void status(int httpStatus);
    void progress(qint64 received, qint64 total);
    void complete(const QByteArray &body);
    void ioError(const QString &text, int httpStatus, const QString &detail);
    void securityError(const QString &text);
};

// Makes loaders; the seam where tests put a fake in place of the network.
class LoaderFactory
{
public:
    virtual ~LoaderFactory() = default;
    virtual Loader *createLoader(QObject *parent) = 0;
};
