#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class QueueItemVO;

// The title ids of a held queue's entries by place, and each title's first place, kept in step
// with every edit of the held queue: a lookup reads no entry, so a long queue costs only the
// entries that are shown. A held entry's ids never change.
class QueueIndex
{
public:
    using Entries = QList<std::shared_ptr<QueueItemVO>>;

    void assign(const Entries &entries);
    void clear();

    // The first place of the title, or -1.
    int placeOfTitle(const QString &netflixId) const
    {
        const auto found = _titles.constFind(netflixId);
        return found == _titles.cend() ? -1 : found->first;
    }
    // The first place of the queue entry (its URL) in the held entries, or -1; reads no entry.
    static int placeOfEntry(const Entries &entries, const QString &queueId);

    void insert(qsizetype place, const QueueItemVO &item);
    void removeAt(qsizetype place);

private:
    // A title's first place, and how many places it holds (a title may be queued twice).
    struct Title
    {
        int first = -1;
        int count = 0;
    };

    // Every first place from place on moves by step: an edit updates the places, not the hash.
    void shift(qsizetype place, int step);

    QList<QString> _netflixIds;  // by place
    QHash<QString, Title> _titles;
};
