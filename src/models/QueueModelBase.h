#pragma once

#include "models/ListModelBase.h"
#include "models/QueueIndex.h"

#include <QList>

#include <memory>

class QueueItemVO;

// A queue held whole in memory: every page is a cut of it, answered within the request's own
// dispatch, and the edits the server confirmed are applied to it in place. Only a fetch (no queue
// held, or the one held is not whole) replaces it. The disc and instant queues differ in their
// names alone.
class QueueModelBase : public ListModelBase
{
public:
    using Entries = QList<std::shared_ptr<QueueItemVO>>;

    QueueModelBase(Names names, QString dirtyType, EventDispatcher &bus, KeyValueStore &store,
                   const UserModel &settings, const Clock &clock);

    // In queue order, position 1 at place 0; none until the first fetch of a run and after
    // dropEntireList(). Never stored.
    const std::optional<Entries> &entireList() const { return _entireList; }
    // The next page request then fetches the queue again.
    void dropEntireList();
    // A queue is held and no entry of the server's count is missing from it (a fetch may bring
    // fewer entries than the queue has). Only a whole queue may be cut from memory.
    bool holdsEntireQueue() const;
    // The held queue as setModel() results.
    QVariantList entireListResults() const;
    bool dirty() const { return _dirty; }

    // A fetched queue becomes the held queue; with a whole queue held, the page is cut from it
    // whatever the results. The page size is the smaller of the setting and resultsPerPage.
    void setModel(const QVariantList &results, int numberOfResults, int currentIndex, int resultsPerPage) override;
    // Drops the held queue first, so the whole queue is fetched again.
    void getRefresh() override;
    bool dataNeedsRefresh() const override;

    // A confirmed add or move, as the server returned the item. A position past the end of the
    // held queue means the queue is out of step with the server: it is fetched again.
    void addQueueItem(const std::shared_ptr<QueueItemVO> &item);
    // A confirmed removal, by the URL of the queue entry.
    void removeQueueItemByQueueId(const QString &queueId);
    // Place in the held queue, or -1; reads no entry.
    int getTitleIndexByNetflixId(const QString &netflixId) const;
    std::shared_ptr<QueueItemVO> getTitleByNetflixId(const QString &netflixId) const;
    // An add or move was posted: loading until its answer flags the queue dirty.
    void rearrangingQueue();
    // Announces the dirty flag (an open screen asks for its page again within it), then ends loading.
    void flagDirty();

private:
    void renumber();
    QVariantList cut(int index, int pageSize) const;
    int heldTotal() const;

    const QString _dirtyType;
    std::optional<Entries> _entireList;
    QueueIndex _index; // of _entireList, in step with it
    int _missing = 0; // entries of the server's count that the held queue lacks
    bool _dirty = false;
};
