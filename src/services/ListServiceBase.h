#pragma once

#include "services/RequestCanceller.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/vo/CatalogItemVO.h"

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class EventDispatcher;
class ServiceBase;

// What the services of the read-only lists share: each API object is made on first use with its
// handlers, and kept; its answer goes on the bus as a ServiceListResponse with the paging numbers
// the object holds after it, its failure as an analytics event, then a SystemErrorEvent of the
// list's error type with the message for the user. Every API object it made is cancelled at
// logout and when the models are cleared. The bus must outlive the service.
class ListServiceBase
{
public:
    ListServiceBase(EventDispatcher &bus, RequestCanceller &canceller, QString errorType);
    virtual ~ListServiceBase();
    ListServiceBase(const ListServiceBase &) = delete;
    ListServiceBase &operator=(const ListServiceBase &) = delete;

protected:
    // The object with its result handler and the shared fault handler, made on the first call.
    template<class Api>
    Api &apiObject(std::unique_ptr<Api> &object, const QString &resultType,
                   std::function<void(const Api &, const QVariant &)> onResult)
    {
        if (!object) {
            object = std::make_unique<Api>();
            const Api *api = object.get();
            _apiObjects.push_back(object.get());
            object->addEventListener(resultType, this, [api, onResult = std::move(onResult)](const Event &event) {
                if (const auto *result = dynamic_cast<const NetflixResultEvent *>(&event))
                    onResult(*api, result->result());
            });
            object->addEventListener(NetflixFaultEvent::FAULT, this, [this](const Event &event) {
                if (const auto *fault = dynamic_cast<const NetflixFaultEvent *>(&event))
                    fail(*fault);
            });
        }
        return *object;
    }

    // A list page: Item is the record type the client answers with.
    template<class Item, class Api>
    Api &listObject(std::unique_ptr<Api> &object, const QString &resultType, const QString &responseType)
    {
        return apiObject<Api>(object, resultType, [this, responseType](const Api &api, const QVariant &result) {
            respond(responseType, toResults<Item>(result), api.numberOfResults(), api.currentIndex(),
                    api.resultsPerPage());
        });
    }

    // A result of another shape is no rows.
    template<class Item>
    static QVariantList toResults(const QVariant &result)
    {
        QVariantList results;
        if (result.metaType() != QMetaType::fromType<QList<std::shared_ptr<Item>>>())
            return results;
        const auto items = result.value<QList<std::shared_ptr<Item>>>();
        results.reserve(items.size());
        for (const std::shared_ptr<Item> &item : items)
            results.append(QVariant::fromValue(upcast(item)));
        return results;
    }

    void respond(const QString &responseType, const QVariantList &results, int numberOfResults, int currentIndex,
                 int resultsPerPage);

private:
    // Rows travel as their catalog title; other records as they are.
    template<class Item>
    static auto upcast(const std::shared_ptr<Item> &item)
    {
        if constexpr (std::is_base_of_v<CatalogItemVO, Item>)
            return std::shared_ptr<CatalogItemVO>(item);
        else
            return item;
    }

    void fail(const NetflixFaultEvent &fault);
    void cancelRequests();

    EventDispatcher &_bus;
    const QString _errorType;
    // Owned by the subclass; nothing cancels while it is being destroyed.
    std::vector<ServiceBase *> _apiObjects;
    RequestCanceller::Membership _cancel;
};
