/*
 * Tracks which title sits at which place of a queue, with a list of ids by place and a hash from
 * id to first place and count. assign() rebuilds both; after that insert() and removeAt() must be
 * called once for each edit of the entries, in the same order, or the places drift apart.
 */
#include "models/QueueIndex.h"

#include "webapis/vo/QueueItemVO.h"

void QueueIndex::assign(const Entries &entries)
{
    clear();
    _netflixIds.reserve(entries.size());
    _titles.reserve(entries.size());
    for (const std::shared_ptr<QueueItemVO> &entry : entries) {
        QString netflixId = entry->netflixIdUnread();
        Title &title = _titles[netflixId];
        if (title.count++ == 0)
            title.first = int(_netflixIds.size());
        _netflixIds.append(std::move(netflixId));
    }
}

void QueueIndex::clear()
{
    _netflixIds.clear();
    _titles.clear();
}

int QueueIndex::placeOfEntry(const Entries &entries, const QString &queueId)
{
    for (qsizetype place = 0; place < entries.size(); ++place) {
        if (entries.at(place)->hasId(queueId))
            return int(place);
    }
    return -1;
}

void QueueIndex::insert(qsizetype place, const QueueItemVO &item)
{
    QString netflixId = item.netflixIdUnread();
    // Moved before the title is recorded, so its own new place is not shifted: with A, B held, C
    // at 1 sends B to 2.
    shift(place, 1);
    Title &title = _titles[netflixId];
    if (title.count++ == 0 || place < title.first)
        title.first = int(place);
    _netflixIds.insert(place, std::move(netflixId));
}

void QueueIndex::removeAt(qsizetype place)
{
    const QString netflixId = _netflixIds.at(place);
    _netflixIds.removeAt(place);
    // Starts one further on, so the removed title's first place still equals place below.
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
