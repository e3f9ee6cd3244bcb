#include "models/ListModelBase.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "framework/EventDispatcher.h"
#include "models/ApplicationStateModel.h"
#include "models/UserModel.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "utils/RecordUtil.h"
#include "webapis/vo/CatalogItemVO.h"

#include <QTimeZone>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

std::optional<int> readInt(const KeyValueStore &store, const QString &key)
{
    const QVariant value = store.value(key);
    if (value.typeId() == QMetaType::Int)
        return value.toInt();
    return std::nullopt;
}

} // namespace

ListModelBase::ListModelBase(Names names, EventDispatcher &bus, KeyValueStore &store, const UserModel &settings,
                             const Clock &clock)
    : _names(std::move(names)), _bus(bus), _store(store), _settings(settings), _clock(clock)
{
    readStore();
}

QDateTime ListModelBase::lastRequest() const
{
    return _lastRequestMs ? QDateTime::fromMSecsSinceEpoch(*_lastRequestMs, QTimeZone::utc()) : QDateTime();
}

void ListModelBase::getModelData(int startIndex)
{
    _list.reset();
    requestPage(startIndex);
}

void ListModelBase::setModel(const QVariantList &results, int numberOfResults, int currentIndex, int resultsPerPage)
{
    setLoading(false);
    setPage(results, numberOfResults, currentIndex, usablePageSize(resultsPerPage));
    stampRequest();
    storePage();
    announcePage();
}

void ListModelBase::getModelFailed()
{
    setLoading(false);
}

void ListModelBase::clearModel()
{
    _list.reset();
    _total = 0;
    _index = 0;
    _pageSize = 0;
    _lastRequestMs.reset();
    storePage();
    // As the store reads back.
    _pageSize = usablePageSize(0);
}

bool ListModelBase::isNext() const
{
    return _index + _pageSize < _total;
}

bool ListModelBase::isPrevious() const
{
    return _index > 0;
}

void ListModelBase::getNext()
{
    if (isNext())
        requestPage(std::min(_index + _pageSize, _total - _pageSize));
}

void ListModelBase::getPrevious()
{
    if (isPrevious())
        requestPage(std::max(_index - _pageSize, 0));
}

void ListModelBase::getRefresh()
{
    getModelData(_index);
}

bool ListModelBase::dataNeedsRefresh() const
{
    return pageIsStale();
}

void ListModelBase::getFirst()
{
    if (_index != 0)
        requestPage(0);
}

void ListModelBase::getLast()
{
    if (_index != lastPageStart())
        requestPage(lastPageStart());
}

void ListModelBase::getIndex(int index)
{
    if (index != _index)
        requestPage(std::max(std::min(std::max(index, 0), _total - _pageSize), 0));
}

void ListModelBase::requestPage(int startIndex)
{
    setLoading(true);
    _bus.dispatchEvent(RequestDataEvent(_names.requestType, startIndex, requestTerm()));
}

void ListModelBase::setLoading(bool loading)
{
    _loading = loading;
    _bus.dispatchEvent(ModelUpdateEvent(_names.loadingType, loading));
}

void ListModelBase::announcePage()
{
    _bus.dispatchEvent(ModelUpdateEvent(_names.changeType, _list ? QVariant(*_list) : QVariant()));
}

int ListModelBase::usablePageSize(int pageSize) const
{
    return pageSize > 0 ? pageSize : _settings.requestCount();
}

void ListModelBase::setPage(std::optional<QVariantList> page, int total, int index, int pageSize)
{
    _list = std::move(page);
    _total = total;
    _index = index;
    _pageSize = pageSize;
}

void ListModelBase::stampRequest()
{
    _lastRequestMs = _clock.nowMs();
}

void ListModelBase::storePage()
{
    QVariant page;
    if (_list) {
        QVariantList records;
        records.reserve(_list->size());
        for (const QVariant &row : *_list)
            records.append(RecordUtil::toRecord(row));
        page = records;
    }
    // The request time last: a page whose writes broke off reads back without it, so as stale.
    _store.setValue(_names.keyPrefix + u"LastRequest"_s, QVariant());
    _store.setValue(_names.keyPrefix + u"List"_s, page);
    _store.setValue(_names.keyPrefix + _names.indexKey, _index);
    _store.setValue(_names.keyPrefix + u"NumberOfResults"_s, _pageSize);
    _store.setValue(_names.keyPrefix + u"TotalResults"_s, _total);
    _store.setValue(_names.keyPrefix + u"LastRequest"_s,
                    _lastRequestMs ? QVariant(qlonglong(*_lastRequestMs)) : QVariant());
}

bool ListModelBase::pageIsStale() const
{
    if (!_list || !_lastRequestMs)
        return true;
    return *_lastRequestMs < _clock.nowMs() - ApplicationStateModel::PERSIST_TIME_IN_MILLISECONDS;
}

void ListModelBase::readStore()
{
    const QVariant page = _store.value(_names.keyPrefix + u"List"_s);
    if (page.typeId() == QMetaType::QVariantList) {
        QVariantList rows;
        bool whole = true;
        for (const QVariant &record : page.toList()) {
            const QVariant row = RecordUtil::fromRecord(record);
            if (!row.isValid()) {
                whole = false;
                break;
            }
            rows.append(row);
        }
        if (whole)
            _list = std::move(rows);
    }
    _index = std::max(readInt(_store, _names.keyPrefix + _names.indexKey).value_or(0), 0);
    _pageSize = usablePageSize(readInt(_store, _names.keyPrefix + u"NumberOfResults"_s).value_or(0));
    _total = std::max(readInt(_store, _names.keyPrefix + u"TotalResults"_s).value_or(0), 0);
    const QVariant last = _store.value(_names.keyPrefix + u"LastRequest"_s);
    if (last.typeId() == QMetaType::LongLong)
        _lastRequestMs = last.toLongLong();
}

int ListModelBase::lastPageStart() const
{
    return std::max(_total - _pageSize, 0);
}

void ListModelBase::setModelWithTitleStates(const QVariantList &states)
{
    setLoading(false);
    if (list()) {
        const qsizetype count = std::min(states.size(), list()->size());
        for (qsizetype i = 0; i < count; ++i) {
            if (const auto row = list()->at(i).value<std::shared_ptr<CatalogItemVO>>())
                row->titleState = states.at(i).value<std::shared_ptr<TitleStateVO>>();
        }
    }
    announcePage();
}
