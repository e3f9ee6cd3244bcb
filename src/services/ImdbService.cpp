/*
 * Fetches a title's cast as JSON and its pictures as an HTML page, and puts the rows on the bus as
 * a ServiceListResponse. Both public methods go through load(), which ends the previous request of
 * that kind, checks the id, builds the address and starts the loader. The loader's signals lead to
 * answer(), the one place that dispatches. The two kinds share no request state, so a cast request
 * never disturbs one for pictures.
 */
#include "services/ImdbService.h"

#include "events/ServiceListResponse.h"
#include "framework/EventDispatcher.h"
#include "models/vos/ImdbCastVO.h"
#include "models/vos/ImdbPictureVO.h"
#include "platform/Configuration.h"
#include "platform/Loader.h"
#include "platform/Log.h"
#include "utils/ConversionUtil.h"
#include "webapis/services/ServiceEnvironment.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// The film database numbers its titles with up to 8 digits, written with at least 7.
std::optional<QString> titleNumber(const QString &id)
{
    static const QRegularExpression digits(u"^[0-9]{1,8}$"_s);
    if (!digits.match(id).hasMatch())
        return std::nullopt;
    // Shorter numbers are padded on the left: "12345" becomes "0012345". Seven or eight digits
    // stay as they are.
    return id.rightJustified(7, u'0');
}

// A conversion that gave nothing and one that gave an empty list both end as no rows.
template<class T>
QVariantList rowsOf(const std::optional<QList<std::shared_ptr<T>>> &records)
{
    QVariantList rows;
    for (const std::shared_ptr<T> &record : records.value_or(QList<std::shared_ptr<T>>()))
        rows.append(QVariant::fromValue(record));
    return rows;
}

} // namespace

namespace {

// The request paths begin with a slash, so one at the end of the base would be doubled. Only one
// is removed.
QString withoutTrailingSlash(const QString &address)
{
    return address.endsWith(u'/') ? address.chopped(1) : address;
}

} // namespace

// The base address is read once, here; a later change of the configuration does not reach this
// object.
ImdbService::ImdbService(EventDispatcher &bus, RequestCanceller &canceller)
    : _bus(bus), _loaderFactory(ServiceEnvironment::current().loaderFactory),
      _base(withoutTrailingSlash(ServiceEnvironment::current().configuration.value(Configuration::ImdbBase))),
      _cancel(canceller.join([this] { cancelRequests(); }))
{
    _cast.responseType = ServiceListResponse::IMDB_CAST_RESPONSE;
    _pictures.responseType = ServiceListResponse::IMDB_PICTURES_RESPONSE;
}

// Defined here because the header only declares Loader, and destroying its unique_ptr needs the
// full type.
ImdbService::~ImdbService() = default;

void ImdbService::getImdbCastInfoById(const QString &id)
{
    load(_cast, id, u"/title/json/tt%1/fullcredits/cast"_s, [](const QByteArray &body, const QUrl &) {
        QJsonParseError error{};
        const QJsonDocument answer = QJsonDocument::fromJson(body, &error);
        // Not JSON: no results, as for a failed load.
        if (error.error != QJsonParseError::NoError)
            return QVariantList();
        return rowsOf(ConversionUtil::convertJsonToImdbCastData(answer));
    });
}

void ImdbService::getImdbPictureInfoById(const QString &id)
{
    load(_pictures, id, u"/title/tt%1/mediaindex"_s, [](const QByteArray &body, const QUrl &page) {
        return rowsOf(ConversionUtil::convertHTMLToImdbPictureData(QString::fromUtf8(body), page));
    });
}

void ImdbService::cancelRequests()
{
    // Nothing is dispatched here, unlike in supersede(). The loader exists whenever inFlight is
    // set, so the test also guards against a null loader.
    for (Kind *kind : {&_cast, &_pictures}) {
        if (kind->inFlight)
            kind->loader->cancel();
        kind->inFlight = false;
        kind->id.clear();
    }
}

void ImdbService::load(Kind &kind, const QString &id, const QString &path,
                       const std::function<QVariantList(const QByteArray &, const QUrl &)> &read)
{
    // Has to come before the new id is stored: the empty answer to the old request is dispatched
    // inside, and listeners read castId() or pictureId() to see which request it belongs to.
    supersede(kind);
    kind.id = id;
    const std::optional<QString> number = titleNumber(id);
    if (!number) {
        // This answer is dispatched before load() returns, so the caller must be ready for it
        // already.
        answer(kind, {});
        return;
    }
    if (!kind.loader) {
        kind.loader.reset(_loaderFactory->createLoader(nullptr));
        Kind *held = &kind;
        // Connected once per kind, so the reader of the first request serves all later ones; each
        // kind must always pass the same reader. The address is read through held, as it changes
        // with each request.
        QObject::connect(kind.loader.get(), &Loader::complete, kind.loader.get(),
                         [this, held, read](const QByteArray &body) {
                             // A body of exactly 262144 bytes is still read; one byte more is
                             // refused.
                             if (body.size() > MaxAnswerBytes) {
                                 qCWarning(lcNet) << "The film database's answer from" << held->address
                                                  << "was refused unread:" << body.size() << "bytes";
                                 answer(*held, {});
                                 return;
                             }
                             answer(*held, read(body, held->address));
                         });
        // Failures give an empty list too, so listeners cannot tell them from a title without
        // rows.
        QObject::connect(kind.loader.get(), &Loader::ioError, kind.loader.get(),
                         [this, held](const QString &, int) { answer(*held, {}); });
        QObject::connect(kind.loader.get(), &Loader::securityError, kind.loader.get(),
                         [this, held](const QString &) { answer(*held, {}); });
    }
    // Set before the loader starts, so that a failure reported from within load() can clear it
    // again.
    kind.inFlight = true;
    kind.address = QUrl::fromEncoded((_base + path.arg(*number)).toUtf8(), QUrl::StrictMode);
    kind.loader->load({kind.address});
}

void ImdbService::supersede(Kind &kind)
{
    // A request already answered gets no second answer.
    if (!kind.inFlight)
        return;
    kind.loader->cancel();
    answer(kind, {});
}

void ImdbService::answer(Kind &kind, const QVariantList &results)
{
    // Cleared before the dispatch, so a listener that asks again at once does not supersede the
    // request just answered.
    kind.inFlight = false;
    _bus.dispatchEvent(ServiceListResponse(kind.responseType, results, 0, 0, 0));
}
