/*
 * Supplies the key prefix and event types with which the inherited search list stores, requests
 * and announces catalog titles, and widens clearing so the term is emptied before the page.
 */
#include "models/CatalogModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"

using namespace Qt::StringLiterals;

CatalogModel::CatalogModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock)
    : SearchListModelBase({u"Catalog"_s, RequestDataEvent::GET_CATALOG_DATA, ModelUpdateEvent::CATALOG_MODEL_CHANGE,
                           ModelUpdateEvent::CATALOG_MODEL_LOADING_CHANGE},
                          bus, store, settings, clock)
{
}

void CatalogModel::clearModel()
{
    setTerm({});
    SearchListModelBase::clearModel();
}
