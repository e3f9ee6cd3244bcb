#include "models/QueueIndex.h"

#include "webapis/vo/QueueItemVO.h"

void QueueIndex::assign(const QList<std::shared_ptr<QueueItemVO>> &entries)
{
    clear();
    _queueIds.reserve(entries.size());
    _netflixIds.reserve(entries.size());
    _titles.reserve(entries.size());
    for (const std::shared_ptr<QueueItemVO> &entry : entries) {
        CatalogItemVO::Ids ids = entry->ids();
        Title &title = _titles[ids.netflixId];
        if (title.count++ == 0)
            title.first = int(_netflixIds.size());
        _queueIds.append(std::move(ids.id));
        _netflixIds.append(std::move(ids.netflixId));
    }
}

void QueueIndex::clear()
{
    _queueIds.clear();
    _netflixIds.clear();
    _titles.clear();
}

void QueueIndex::insert(qsizetype place, const QueueItemVO &item)
{
    CatalogItemVO::Ids ids = item.ids();
    shift(place, 1);
    Title &title = _titles[ids.netflixId];
    if (title.count++ == 0 || place < title.first)
        title.first = int(place);
    _queueIds.insert(place, std::move(ids.id));
    _netflixIds.insert(place, std::move(ids.netflixId));
}

void QueueIndex::removeAt(qsizetype place)
{
    const QString netflixId = _netflixIds.at(place);
    _queueIds.removeAt(place);
    _netflixIds.removeAt(place);
    shift(place + 1, -1);
    const auto found = _titles.find(netflixId);
    if (--found->count == 0)
        _titles.erase(found);
    else if (found->first == place) // held again further down
        found->first = int(_netflixIds.indexOf(netflixId, place));
}

void QueueIndex::shift(qsizetype place, int step)
{
    for (Title &title : _titles) {
        if (title.first >= place)
            title.first += step;
    }
}
