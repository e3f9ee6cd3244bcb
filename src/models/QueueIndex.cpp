#include "models/QueueIndex.h"

#include "webapis/vo/QueueItemVO.h"

void QueueIndex::assign(const QList<std::shared_ptr<QueueItemVO>> &entries)
{
    clear();
    _queueIds.reserve(entries.size());
    _netflixIds.reserve(entries.size());
    for (const std::shared_ptr<QueueItemVO> &entry : entries) {
        CatalogItemVO::Ids ids = entry->ids();
        _queueIds.append(std::move(ids.id));
        _netflixIds.append(std::move(ids.netflixId));
    }
    reindex();
}

void QueueIndex::clear()
{
    _queueIds.clear();
    _netflixIds.clear();
    _places.clear();
}

void QueueIndex::insert(qsizetype place, const QueueItemVO &item)
{
    CatalogItemVO::Ids ids = item.ids();
    _queueIds.insert(place, std::move(ids.id));
    _netflixIds.insert(place, std::move(ids.netflixId));
    reindex();
}

void QueueIndex::removeAt(qsizetype place)
{
    _queueIds.removeAt(place);
    _netflixIds.removeAt(place);
    reindex();
}

// From the bottom up, so that a title held twice finds its first place.
void QueueIndex::reindex()
{
    _places.clear();
    _places.reserve(_netflixIds.size());
    for (qsizetype place = _netflixIds.size() - 1; place >= 0; --place)
        _places.insert(_netflixIds.at(place), int(place));
}
