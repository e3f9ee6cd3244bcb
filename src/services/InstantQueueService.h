/*
 * Offers the instant queue under its own method names, each passing straight to the shared queue
 * logic, which runs the calls one at a time and reports on the bus.
 */
#pragma once

#include "services/QueueServiceBase.h"

class InstantQueueModel;
class Injector;

// The instant queue's application service.
class InstantQueueService : public QueueServiceBase
{
public:
    // Shown for any failed edit in place of the fault's own message.
    static inline const QString UPDATING_MESSAGE =
            QStringLiteral("Instant Queue Updating. Please be patient and try again in 30 seconds or less.");

    InstantQueueService(EventDispatcher &bus, InstantQueueModel &model, RequestCanceller &canceller);
    // With the injector's bus, queue model and canceller.
    explicit InstantQueueService(Injector &injector);

    // The whole queue is fetched from 0 whatever startIndex is; that value only comes back in the
    // response. maxResults sets the size of each fetch.
    void getInstantQueueItems(int startIndex = 0, int maxResults = 25, const QString &expansions = QString())
    {
        getQueueItems(startIndex, maxResults, expansions);
    }
    // With -1 no position is asked for, and the post is not repeated.
    void addToInstantQueue(const std::shared_ptr<CatalogItemVO> &title, int position = -1,
                           const QString &expansions = QString())
    {
        addToQueue(title, position, expansions);
    }
    void removeFromInstantQueue(const QString &queueId) { removeFromQueue(queueId); }

protected:
    void fetchPage(QueueService &service, int startIndex, int maxResults, const QString &expansions) override;
    void post(QueueService &service, const std::shared_ptr<CatalogItemVO> &title, int position,
              const QString &format, const QString &expansions) override;
    void remove(QueueService &service, const QString &queueId) override;
};
