/*
 * Declares the service for the discs at home and the three rental history lists. Callers use the
 * get methods with plain arguments, or the service methods and send with a ready parameter record;
 * both ways end in handleServiceLoading. Results and faults arrive later or at once as events, not
 * as return values.
 */
#pragma once

#include "webapis/services/ServiceBase.h"

#include <QDateTime>

// The discs at home and the rental history (shipped, watched, returned), addressed by the
// subscriber's links.
//
// Results: "atHomeResult" (QList<std::shared_ptr<AtHomeItemVO>>), "shippedResult",
// "watchedResult" and "returnedResult" (QList<std::shared_ptr<RentalHistoryItemVO>>), in answer
// order; the paging numbers are read from the service.
class RentalHistoryService : public ServiceBase
{
    Q_OBJECT
public:
    // Appended to the subscriber's rental history link after a slash. The at-home list has no part
    // here because it is addressed by a separate link.
    static inline const QString SHIPPED_URL_PART = QStringLiteral("shipped");
    static inline const QString WATCHED_URL_PART = QStringLiteral("watched");
    static inline const QString RETURNED_URL_PART = QStringLiteral("returned");

    // Compared with type() to route send and to choose the item class of an answer. The result
    // event is this name plus "Result", so a changed name also changes the event that listeners
    // must use.
    static inline const QString AT_HOME_SERVICE = QStringLiteral("atHome");
    static inline const QString SHIPPED_SERVICE = QStringLiteral("shipped");
    static inline const QString WATCHED_SERVICE = QStringLiteral("watched");
    static inline const QString RETURNED_SERVICE = QStringLiteral("returned");

    using ServiceBase::ServiceBase;

    // updatedMin invalid: no lower bound.
    void getAtHomeItems(const QDateTime &updatedMin = QDateTime(), int startIndex = 0, int maxResults = 25,
                        const QString &expansions = QString());
    void getShippedItems(const QDateTime &updatedMin = QDateTime(), int startIndex = 0, int maxResults = 25,
                         const QString &expansions = QString());
    void getWatchedItems(const QDateTime &updatedMin = QDateTime(), int startIndex = 0, int maxResults = 25,
                         const QString &expansions = QString());
    void getReturnedItems(const QDateTime &updatedMin = QDateTime(), int startIndex = 0, int maxResults = 25,
                          const QString &expansions = QString());

    // With null the record of the last request is used again, or a blank one if there was none.
    void atHomeService(std::shared_ptr<ParamsBase> params = nullptr);
    void shippedService(std::shared_ptr<ParamsBase> params = nullptr);
    void watchedService(std::shared_ptr<ParamsBase> params = nullptr);
    void returnedService(std::shared_ptr<ParamsBase> params = nullptr);

    void send(std::shared_ptr<ParamsBase> params = nullptr) override;

protected:
    // Adds the subscriber and address checks between the base class's cancelling and the load.
    void handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params) override;
    void formatAndDispatch(const Answer &answer) override;

private:
    static std::shared_ptr<ParamsBase> makeParams(const QDateTime &updatedMin, int startIndex, int maxResults,
                                                  const QString &expansions);
    // Empty without a subscriber record.
    QString historyAddress(const QString &part) const;
};
