/*
 * Holds the steps shared by the disc and instant queue commands, working on whichever model and
 * service they pass in. Reads are answered from the model when it holds the whole queue and go to
 * the service otherwise. Edits go to the service first; added() and setDirty() then bring the
 * confirmed result into the model and the selected title. The functions keep no state of their
 * own.
 */
#include "controllers/queues/QueueCommandUtil.h"

#include "models/QueueModelBase.h"
#include "models/SelectedTitleModel.h"
#include "models/UserModel.h"
#include "services/QueueServiceBase.h"
#include "webapis/vo/QueueItemVO.h"

using namespace Qt::StringLiterals;

QString QueueCommandUtil::fetchExpansions(const UserModel &settings)
{
    return CatalogItemVO::EXPAND_QUEUE_ITEM + u',' + settings.getListExpansions();
}

QString QueueCommandUtil::discPostExpansions(const UserModel &settings)
{
    return CatalogItemVO::EXPAND_RATINGS_ITEM + u',' + settings.getListExpansions();
}

QString QueueCommandUtil::instantPostExpansions(const UserModel &settings)
{
    // The fixed part ends in a comma, so the user's list expansions can follow directly.
    return u"@resources_created,@queue_item,@catalog_title,"_s + settings.getListExpansions();
}

void QueueCommandUtil::initialLoad(QueueModelBase &model, QueueServiceBase &service)
{
    // A sign-in may bring another subscriber: nothing of the queue held before may be shown,
    // nor a fetch still out joined.
    service.dropFetch();
    // The list has to go before data is requested, or getData() would find a whole queue and serve
    // the old one.
    model.dropEntireList();
    model.getModelData();
}

void QueueCommandUtil::getData(QueueModelBase &model, QueueServiceBase &service, const UserModel &settings,
                               int startIndex)
{
    // The list is dereferenced only after this check. With 50 titles held, start index 20 and a
    // page size of 10, the model gets the total 50 and cuts the page from 20.
    if (model.holdsEntireQueue()) {
        model.setModel(model.entireListResults(), int(model.entireList()->size()), startIndex,
                       settings.requestCount());
        return;
    }
    // The limit is MAX_RESULTS rather than the page size, so that later pages can be cut without
    // another fetch.
    service.getQueueItems(startIndex, QueueServiceBase::MAX_RESULTS, fetchExpansions(settings));
}

void QueueCommandUtil::add(QueueModelBase &model, QueueServiceBase &service, const std::shared_ptr<CatalogItemVO> &title,
                           int position, const QString &expansions)
{
    if (!title)
        return;
    // Other positions are posted as given and need no held queue.
    if (position == -1) {
        // Without the whole queue the bottom is unknown; a guess could land the title anywhere.
        if (!model.holdsEntireQueue()) {
            service.refuseUpdate();
            // The refusal asks for a second try: fetch the queue whole, so that the try finds its end.
            model.getModelData(model.index());
            return;
        }
        // Positions count from 1, so the place after the last of twelve titles is 13.
        position = int(model.entireList()->size()) + 1;
    }
    // The model learns of the edit before the post goes out, so a reply cannot get ahead of it.
    model.rearrangingQueue();
    service.addToQueue(title, position, expansions);
}

void QueueCommandUtil::remove(QueueModelBase &model, QueueServiceBase &service, SelectedTitleModel &selectedTitle,
                              const std::shared_ptr<CatalogItemVO> &title,
                              const std::function<QString(const std::shared_ptr<CatalogItemVO> &)> &ownQueueId)
{
    if (!title)
        return;
    QString queueId;
    // The model's entry wins over the id the title carries; ownQueueId is asked only when the
    // model has none.
    if (const std::shared_ptr<QueueItemVO> entry = model.getTitleByNetflixId(title->netflixId()))
        queueId = entry->id();
    else
        queueId = ownQueueId(title);
    // Without an id there is nothing to send, so no reply will follow and the state is reset here.
    if (queueId.isEmpty()) {
        selectedTitle.setTitleState(nullptr);
        return;
    }
    service.removeFromQueue(queueId);
}

void QueueCommandUtil::setDirty(QueueModelBase &model, SelectedTitleModel &selectedTitle,
                                const std::shared_ptr<CatalogItemVO> &item,
                                const std::function<void(const std::shared_ptr<QueueItemVO> &)> &markQueued)
{
    // The flag is set whatever the item is, even null; only the marking below depends on it.
    model.flagDirty();
    // The cast gives null for a null item or one that is not a queue entry. Titles are matched by
    // netflixId, as the selected title and the entry may be different objects.
    const auto entry = std::dynamic_pointer_cast<QueueItemVO>(item);
    const std::shared_ptr<CatalogItemVO> &selected = selectedTitle.catalogItem();
    if (entry && selected && selected->netflixId() == entry->netflixId())
        markQueued(entry);
}

void QueueCommandUtil::added(QueueModelBase &model, const std::shared_ptr<CatalogItemVO> &item)
{
    // Only queue entries can be added; anything else, null included, is ignored without notice.
    if (const auto entry = std::dynamic_pointer_cast<QueueItemVO>(item))
        model.addQueueItem(entry);
}
