#pragma once

#include "services/RequestCanceller.h"

#include <QString>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <memory>

class EventDispatcher;
class Loader;
class LoaderFactory;

// Reads a title's cast and pictures from the film database, each kind through one loader made on
// first use. The latest request of a kind wins: the one before is cancelled and answered with no
// results, and so is a request whose id is not 1 to 8 digits, which sends nothing. Every request
// is answered once, on the bus, except at logout, when every request out is cancelled unreported.
// The bus must outlive it.
class ImdbService
{
public:
    ImdbService(EventDispatcher &bus, RequestCanceller &canceller);
    ~ImdbService();
    ImdbService(const ImdbService &) = delete;
    ImdbService &operator=(const ImdbService &) = delete;

    // Ends in "imdbCastResponse".
    void getImdbCastInfoById(const QString &id);
    // Ends in "imdbPicturesResponse".
    void getImdbPictureInfoById(const QString &id);

    // The id of the latest request of each kind: while its answer is dispatched, the one it answers.
    const QString &castId() const { return _cast.id; }
    const QString &pictureId() const { return _pictures.id; }

private:
    struct Kind
    {
        QString responseType;
        QString id;
        std::unique_ptr<Loader> loader;
        QUrl address; // of the request in flight
        bool inFlight = false;
    };

    // A page of the film database is a few tens of kilobytes; one past this is refused unread,
    // since the HTML parser's time grows with the square of a page's nesting depth.
    static constexpr qsizetype MaxAnswerBytes = 256 * 1024;

    void load(Kind &kind, const QString &id, const QString &path,
              const std::function<QVariantList(const QByteArray &, const QUrl &)> &read);
    void answer(Kind &kind, const QVariantList &results);
    // Superseded: answered with no results.
    void supersede(Kind &kind);
    void cancelRequests();

    EventDispatcher &_bus;
    std::shared_ptr<LoaderFactory> _loaderFactory;
    const QString _base;
    Kind _cast;
    Kind _pictures;
    RequestCanceller::Membership _cancel;
};
