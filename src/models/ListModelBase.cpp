/*
 * Keeps one page of a longer list, together with its start index, page size, total and time, and
 * mirrors them in the store. A request sets the loading flag and dispatches an event; the answer
 * enters through setModel(), which replaces the page, stamps and stores it, then announces it.
 * Paging methods work out a start index from the held numbers and leave the page in place until
 * the answer. A restored page stays as raw bytes until page() is first called.
 */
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
    // The index and total survive, so getRefresh() can still ask for the same place after a failed
    // request.
    dropPage();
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

// Stored values and the request time are left alone. If getModelData() had dropped the page,
// pageIsStale() reports true, so the data still counts as needing a refresh.
void ListModelBase::getModelFailed()
{
    setLoading(false);
}

void ListModelBase::clearModel()
{
    dropPage();
    _total = 0;
    _index = 0;
    _pageSize = 0;
    _lastRequestMs.reset();
    // Written with page size 0, so that a later start takes the request count set by then rather
    // than today's.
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
    // The last page is moved back to be a full one: with 45 titles and pages of 20, index 20 leads
    // to min(40, 25) = 25, and from 25 there is no next page.
    if (isNext())
        requestPage(std::min(_index + _pageSize, _total - _pageSize));
}

void ListModelBase::getPrevious()
{
    // Going back from 25 in pages of 20 gives 5, then 0 instead of -15.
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
    // The outer max covers a list shorter than a page: 10 titles with pages of 20 would otherwise
    // give -10. With 45 titles, asking for 100 gives 25.
    if (index != _index)
        requestPage(std::max(std::min(std::max(index, 0), _total - _pageSize), 0));
}

void ListModelBase::requestPage(int startIndex)
{
    // Loading is set before the dispatch: an answer arriving during it clears the flag, and
    // setting it afterwards would leave it on.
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
    _bus.dispatchEvent(ModelUpdateEvent(_names.changeType, page() ? QVariant(*page()) : QVariant()));
}

// A size of zero or less falls back to the user's request count; with a size of 0, getNext() would
// ask for the same index again.
int ListModelBase::usablePageSize(int pageSize) const
{
    return pageSize > 0 ? pageSize : _settings.requestCount();
}

void ListModelBase::setPage(std::optional<QVariantList> page, int total, int index, int pageSize)
{
    // Raw bytes still waiting must go, or the next page() call would decode them over the new
    // list.
    _storedPage.reset();
    _list = std::move(page);
    _total = total;
    _index = index;
    _pageSize = pageSize;
}

// Called when an answer arrives, so a page's age counts from then and not from the request.
void ListModelBase::stampRequest()
{
    _lastRequestMs = _clock.nowMs();
}

void ListModelBase::storePage()
{
    // Stays invalid when there is no page, which keeps that case apart from a page with no rows.
    QVariant page;
    if (const auto &rows = this->page()) {
        QVariantList records;
        records.reserve(rows->size());
        for (const QVariant &row : *rows)
            records.append(RecordUtil::toRecord(row));
        page = records;
    }
    // One transaction: a page never reads back with another page's index or request time.
    _store.setValues({
        {_names.keyPrefix + u"List"_s, page},
        {_names.keyPrefix + u"CurrentIndex"_s, _index},
        {_names.keyPrefix + u"NumberOfResults"_s, _pageSize},
        {_names.keyPrefix + u"TotalResults"_s, _total},
        {_names.keyPrefix + u"LastRequest"_s, _lastRequestMs ? QVariant(qlonglong(*_lastRequestMs)) : QVariant()},
    });
}

bool ListModelBase::pageIsStale() const
{
    // The time is tested first, so without one a restored page need not be decoded.
    if (!_lastRequestMs || !page())
        return true;
    return *_lastRequestMs < _clock.nowMs() - ApplicationStateModel::PERSIST_TIME_IN_MILLISECONDS;
}

void ListModelBase::readStore()
{
    const QString listKey = _names.keyPrefix + u"List"_s;
    const QString indexKey = _names.keyPrefix + u"CurrentIndex"_s;
    const QString pageSizeKey = _names.keyPrefix + u"NumberOfResults"_s;
    const QString totalKey = _names.keyPrefix + u"TotalResults"_s;
    const QString lastKey = _names.keyPrefix + u"LastRequest"_s;
    const QHash<QString, QByteArray> stored = _store.storedValues({listKey, indexKey, pageSizeKey, totalKey, lastKey});
    // Yields a value only if it has exactly the expected type; otherwise the invalid variant turns
    // into 0 below, or into no request time.
    const auto number = [&](const QString &key, QMetaType::Type type) {
        const auto found = stored.constFind(key);
        const QVariant value = found == stored.cend() ? QVariant() : _store.readValue(key, *found);
        return value.typeId() == type ? value : QVariant();
    };
    // Only the numbers are decoded now; the rows wait for page().
    if (const auto found = stored.constFind(listKey); found != stored.cend())
        _storedPage = *found;
    _index = std::max(number(indexKey, QMetaType::Int).toInt(), 0);
    _pageSize = usablePageSize(number(pageSizeKey, QMetaType::Int).toInt());
    _total = std::max(number(totalKey, QMetaType::Int).toInt(), 0);
    if (const QVariant last = number(lastKey, QMetaType::LongLong); last.isValid())
        _lastRequestMs = last.toLongLong();
}

const std::optional<QVariantList> &ListModelBase::page() const
{
    if (!_storedPage)
        return _list;
    const QByteArray stored = std::move(*_storedPage);
    // Cleared before decoding, so an unreadable page is tried once and then counts as no page.
    _storedPage.reset();
    const QVariant page = _store.readValue(_names.keyPrefix + u"List"_s, stored);
    if (page.typeId() != QMetaType::QVariantList)
        return _list;
    QVariantList rows;
    for (const QVariant &record : page.toList()) {
        const QVariant row = RecordUtil::fromRecord(record);
        if (!row.isValid())
            return _list; // not whole: no page
        rows.append(row);
    }
    _list = std::move(rows);
    return _list;
}

void ListModelBase::dropPage()
{
    _storedPage.reset();
    _list.reset();
}

// 45 titles in pages of 20 give 25; a list that fits in one page gives 0.
int ListModelBase::lastPageStart() const
{
    return std::max(_total - _pageSize, 0);
}

void ListModelBase::setModelWithTitleStates(const QVariantList &states)
{
    setLoading(false);
    if (list()) {
        // States are matched to rows by position. With 20 rows and 18 states, the last two rows
        // keep the state they had.
        const qsizetype count = std::min(states.size(), list()->size());
        for (qsizetype i = 0; i < count; ++i) {
            if (const auto row = list()->at(i).value<std::shared_ptr<CatalogItemVO>>())
                row->titleState() = states.at(i).value<std::shared_ptr<TitleStateVO>>();
        }
    }
    announcePage();
}
