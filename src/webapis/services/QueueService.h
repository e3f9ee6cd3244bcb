#pragma once

#include "webapis/services/ServiceBase.h"
#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/QueueItemVO.h"

#include <QList>

#include <memory>
#include <optional>

class Event;
class QueueParams;
class RatingService;

// The disc and instant queues: listings, add or move (a POST carrying the queue's last ETag) and
// remove (by the entry's own URL). An add or move answers only after the returned entries were
// given their titles' details through the ratings.
//
// Results: "discQueueResult", "instantQueueResult", "updateDiscQueueResult" and
// "updateInstantQueueResult" (QList<std::shared_ptr<QueueItemVO>>; for an add or move the first
// entry is the title asked for); "deleteDiscQueueResult", "deleteInstantQueueResult"
// (QStringList holding the removed entry's URL).
class QueueService : public ServiceBase
{
    Q_OBJECT
public:
    static inline const QString QUEUES_PART = QStringLiteral("queues");
    static inline const QString DISC_PART = QStringLiteral("disc");
    static inline const QString INSTANT_PART = QStringLiteral("instant");
    static inline const QString AVAILABLE_PART = QStringLiteral("available");
    static inline const QString SAVED_PART = QStringLiteral("saved");

    static inline const QString DISC_QUEUE_SERVICE = QStringLiteral("discQueue");
    static inline const QString INSTANT_QUEUE_SERVICE = QStringLiteral("instantQueue");
    static inline const QString UPDATE_DISC_SERVICE = QStringLiteral("updateDiscQueue");
    static inline const QString UPDATE_INSTANT_SERVICE = QStringLiteral("updateInstantQueue");
    static inline const QString DELETE_DISC_SERVICE = QStringLiteral("deleteDiscQueue");
    static inline const QString DELETE_INSTANT_SERVICE = QStringLiteral("deleteInstantQueue");

    explicit QueueService(QObject *parent = nullptr);
    ~QueueService() override;

    void getUserAvailableDiscQueue(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());
    void getUserSavedDiscQueue(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());
    void getUserDiscQueue(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());
    void getUserAvailableInstantQueue(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());
    void getUserSavedInstantQueue(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());
    void getUserInstantQueue(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());

    // Position 1 is the top; 0 lets the service choose.
    void updateTitleInDiscQueue(const std::shared_ptr<CatalogItemVO> &title, int position = 0,
                                const QString &format = QString(), const QString &expansions = QString());
    void updateTitleInInstantQueue(const std::shared_ptr<CatalogItemVO> &title, int position = 0,
                                   const QString &expansions = QString());

    void deleteTitleFromDiscQueueById(const QString &queueId);
    void deleteTitleFromInstantQueueById(const QString &queueId);
    void deleteTitleFromDiscQueue(const std::shared_ptr<QueueItemVO> &entry);
    void deleteTitleFromInstantQueue(const std::shared_ptr<QueueItemVO> &entry);
    // The entry is looked up in the title's state; without one, a "Missing Title State" fault.
    void deleteCatalogTitleFromDiscQueue(const std::shared_ptr<CatalogItemVO> &title);
    void deleteCatalogTitleFromInstantQueue(const std::shared_ptr<CatalogItemVO> &title);

    // A queue entry's URL: a queue entry's own id, else the first disc (or instant) entry of the
    // title's state; empty when there is none.
    static QString getDvdQueueId(const std::shared_ptr<CatalogItemVO> &title);
    static QString getInstantQueueId(const std::shared_ptr<CatalogItemVO> &title);

    void discQueueService(std::shared_ptr<ParamsBase> params = nullptr);
    void instantQueueService(std::shared_ptr<ParamsBase> params = nullptr);
    void updateDiscQueueService(std::shared_ptr<ParamsBase> params = nullptr);
    void updateInstantQueueService(std::shared_ptr<ParamsBase> params = nullptr);
    void deleteDiscQueueService(std::shared_ptr<ParamsBase> params = nullptr);
    void deleteInstantQueueService(std::shared_ptr<ParamsBase> params = nullptr);

    void send(std::shared_ptr<ParamsBase> params = nullptr) override;
    // Also an add or move waiting for its ratings.
    void cancel() override;

protected:
    void handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params) override;
    void formatAndDispatch(const Answer &answer) override;

private:
    // The entries of an add or move while their titles' ratings are fetched.
    struct Pending
    {
        QString type;
        QList<std::shared_ptr<QueueItemVO>> entries;
    };

    static std::shared_ptr<QueueParams> listParams(const QString &status, int startIndex, int maxResults,
                                                   const QString &expansions);
    static std::shared_ptr<QueueParams> updateParams(const std::shared_ptr<CatalogItemVO> &title, int position,
                                                     const QString &format, const QString &expansions);
    static std::shared_ptr<QueueParams> deleteParams(const QString &queueId);
    void run(const QString &type, std::shared_ptr<ParamsBase> params);
    // The address of the current type; empty without a subscriber record.
    QString address(const std::shared_ptr<ParamsBase> &params) const;
    // Cancels the request in flight and an add or move still waiting for its ratings.
    void startCall(const QString &address, const std::shared_ptr<ParamsBase> &params);
    bool passesChecks(const std::shared_ptr<ParamsBase> &params);
    void missingTitleState(const QString &type);
    void fetchRatings(QList<std::shared_ptr<QueueItemVO>> entries);
    void ratingsResult(const Event &event);
    void ratingsFault();
    void dispatchPending(QList<std::shared_ptr<QueueItemVO>> entries, const Answer &answer);

    std::unique_ptr<RatingService> _ratingService;
    std::optional<Pending> _pending;
};
