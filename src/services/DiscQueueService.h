#pragma once

#include "services/QueueServiceBase.h"

class DiscQueueModel;
class QueueItemVO;
class Injector;

// The disc queue's application service, with the format switch of an entry.
class DiscQueueService : public QueueServiceBase
{
public:
    static inline const QString UPDATING_MESSAGE =
            QStringLiteral("Disc Queue Updating. Please be patient and try again in 30 seconds or less.");

    DiscQueueService(EventDispatcher &bus, DiscQueueModel &model, RequestCanceller &canceller);
    // With the injector's bus, queue model and canceller.
    explicit DiscQueueService(Injector &injector);

    void getDiscQueueItems(int startIndex = 0, int maxResults = 25, const QString &expansions = QString())
    {
        getQueueItems(startIndex, maxResults, expansions);
    }
    void addToDiscQueue(const std::shared_ptr<CatalogItemVO> &title, int position = -1,
                        const QString &expansions = QString())
    {
        addToQueue(title, position, expansions);
    }
    void removeFromDiscQueue(const QString &queueId) { removeFromQueue(queueId); }
    // The entry posted at its own position with another format ("DVD" or "Blu-ray"); never sent twice.
    void setTitleToType(const std::shared_ptr<QueueItemVO> &item, const QString &format,
                        const QString &expansions = QString());

protected:
    void fetchPage(QueueService &service, int startIndex, int maxResults, const QString &expansions) override;
    void post(QueueService &service, const std::shared_ptr<CatalogItemVO> &title, int position,
              const QString &format, const QString &expansions) override;
    void remove(QueueService &service, const QString &queueId) override;
};
