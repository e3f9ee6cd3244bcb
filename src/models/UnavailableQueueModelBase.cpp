/*
 * Searches the held page row by row for a queue entry by netflixId; no page or no match gives
 * null.
 */
#include "models/UnavailableQueueModelBase.h"

#include "webapis/vo/QueueItemVO.h"

std::shared_ptr<QueueItemVO> UnavailableQueueModelBase::findQueueItemByNetflixId(const QString &netflixId) const
{
    if (!list())
        return nullptr;
    for (const QVariant &row : *list()) {
        // Null rows and plain catalog items cast to null and are skipped.
        auto entry = std::dynamic_pointer_cast<QueueItemVO>(row.value<std::shared_ptr<CatalogItemVO>>());
        if (entry && entry->netflixId() == netflixId)
            return entry;
    }
    return nullptr;
}
