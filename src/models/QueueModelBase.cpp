/*
 * Keeps the fetched queue in memory with an index of its titles and serves pages by cutting them
 * out of it. setModel() takes in a fetch or reuses a whole queue, while addQueueItem() and
 * removeQueueItemByQueueId() edit the entries and the index together, renumber, and announce a
 * fresh cut. The count of missing entries ties the held queue to the server's total and decides
 * whether the next answer replaces it.
 */
#include "models/QueueModelBase.h"

#include "events/ModelUpdateEvent.h"
#include "framework/EventDispatcher.h"
#include "models/UserModel.h"
#include "webapis/vo/QueueItemVO.h"

#include <algorithm>
#include <cmath>

QueueModelBase::QueueModelBase(Names names, QString dirtyType, EventDispatcher &bus, KeyValueStore &store,
                               const UserModel &settings, const Clock &clock)
    : ListModelBase(std::move(names), bus, store, settings, clock), _dirtyType(std::move(dirtyType))
{
}

void QueueModelBase::dropEntireList()
{
    _entireList.reset();
    _index.clear();
    _missing = 0;
}

bool QueueModelBase::holdsEntireQueue() const
{
    return _entireList && _missing == 0;
}

QVariantList QueueModelBase::entireListResults() const
{
    QVariantList results;
    if (!_entireList)
        return results;
    results.reserve(_entireList->size());
    // The rows carry the base pointer type that setModel() asks for when it unpacks them.
    for (const std::shared_ptr<QueueItemVO> &entry : *_entireList)
        results.append(QVariant::fromValue(std::shared_ptr<CatalogItemVO>(entry)));
    return results;
}

void QueueModelBase::setModel(const QVariantList &results, int numberOfResults, int currentIndex, int resultsPerPage)
{
    setLoading(false);
    if (!holdsEntireQueue()) {
        Entries entries;
        entries.reserve(results.size());
        for (const QVariant &row : results) {
            if (auto entry = std::dynamic_pointer_cast<QueueItemVO>(row.value<std::shared_ptr<CatalogItemVO>>()))
                entries.append(std::move(entry));
        }
        // A count of 120 with 100 usable rows leaves 20 missing, so the next answer replaces the
        // queue; more rows than counted give 0.
        _missing = std::max(numberOfResults - int(entries.size()), 0);
        _index.assign(entries);
        _entireList = std::move(entries);
    }
    const int index = std::max(currentIndex, 0);
    const int size = std::min(settings().requestCount(), usablePageSize(resultsPerPage));
    setPage(cut(index, size), numberOfResults, index, size);
    stampRequest();
    // Cleared before the page is announced, so a listener that asks dataNeedsRefresh() then no
    // longer sees the old flag.
    _dirty = false;
    storePage();
    announcePage();
}

void QueueModelBase::getRefresh()
{
    dropEntireList();
    getModelData(index());
}

bool QueueModelBase::dataNeedsRefresh() const
{
    return _dirty || pageIsStale();
}

void QueueModelBase::addQueueItem(const std::shared_ptr<QueueItemVO> &item)
{
    // An infinite or NaN position could not be turned into a place further down.
    if (!_entireList || !item || !std::isfinite(item->queuePosition()))
        return;
    Entries &entries = *_entireList;
    // A move is a removal from the title's first place followed by an insert, so the size tested
    // next no longer counts the moved title.
    if (const int held = _index.placeOfTitle(item->netflixId()); held >= 0) {
        entries.removeAt(held);
        _index.removeAt(held);
    }
    if (item->queuePosition() > double(entries.size()) + 1) {
        // The server knows entries that are not held here.
        getRefresh();
        // The refresh has reset the list that entries refers to, so nothing may touch it from here
        // on.
        return;
    }
    // Positions count from 1 and lose their fraction: 2.7 gives place 1, and 0 or less goes to the
    // front.
    const qsizetype place = std::max(qsizetype(item->queuePosition()) - 1, qsizetype(0));
    entries.insert(place, item);
    _index.insert(place, *item);
    renumber();
    setPage(cut(index(), pageSize()), heldTotal(), index(), pageSize());
    announcePage();
}

void QueueModelBase::removeQueueItemByQueueId(const QString &queueId)
{
    if (!_entireList)
        return;
    // An unknown id removes nothing, but the page is still cut and announced.
    if (const int held = QueueIndex::placeOfEntry(*_entireList, queueId); held >= 0) {
        _entireList->removeAt(held);
        _index.removeAt(held);
    }
    renumber();
    // When the page the index pointed at is gone, the last page is shown.
    const int index = this->index() < heldTotal() ? this->index() : std::max(heldTotal() - pageSize(), 0);
    // With 20 entries left, a page size of 10 and an index of 20, the page starts at 10.
    setPage(cut(index, pageSize()), heldTotal(), index, pageSize());
    announcePage();
}

int QueueModelBase::getTitleIndexByNetflixId(const QString &netflixId) const
{
    return _entireList ? _index.placeOfTitle(netflixId) : -1;
}

std::shared_ptr<QueueItemVO> QueueModelBase::getTitleByNetflixId(const QString &netflixId) const
{
    const int place = getTitleIndexByNetflixId(netflixId);
    return place < 0 ? nullptr : _entireList->at(place);
}

void QueueModelBase::rearrangingQueue()
{
    setLoading(true);
}

void QueueModelBase::flagDirty()
{
    // Set before the dispatch, so a listener that asks dataNeedsRefresh() within it is told to
    // fetch.
    _dirty = true;
    bus().dispatchEvent(ModelUpdateEvent(_dirtyType, true));
    setLoading(false);
}

// Reads no entry: an entry read later keeps its number.
void QueueModelBase::renumber()
{
    for (qsizetype place = 0; place < _entireList->size(); ++place)
        _entireList->at(place)->place(double(place + 1));
}

// Fewer rows at the end; none at or past it.
QVariantList QueueModelBase::cut(int index, int pageSize) const
{
    const Entries &entries = *_entireList;
    QVariantList page;
    // The index must not be negative; it is widened before the sum so that a large page size
    // cannot overflow an int.
    for (qsizetype place = index; place < std::min(entries.size(), qsizetype(index) + pageSize); ++place)
        page.append(QVariant::fromValue(std::shared_ptr<CatalogItemVO>(entries.at(place))));
    return page;
}

// With the entries a partial fetch left out.
int QueueModelBase::heldTotal() const
{
    return int(_entireList->size()) + _missing;
}
