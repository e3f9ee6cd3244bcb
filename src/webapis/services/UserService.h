#pragma once

#include "webapis/params/TitleRef.h"
#include "webapis/services/ServiceBase.h"

class UserParams;

// The subscriber record and the lists reached through the subscriber's links: recommendations,
// title states and feeds. The record becomes the shared store's user, whose links every
// per-user service addresses.
//
// Results: "recommendationResult" (QList<std::shared_ptr<CatalogItemVO>>), "titleStatesResult"
// (QList<std::shared_ptr<TitleStateVO>>, one per asked title in the order asked), "userFeedsResult"
// (QList<std::shared_ptr<LinkItemVO>>); the record as UsersResultEvent "userResult".
class UserService : public ServiceBase
{
    Q_OBJECT
public:
    static inline const QString RECOMMENDATION_PART = QStringLiteral("recommendations");
    static inline const QString RECOMMENDATION_SERVICE = QStringLiteral("recommendation");
    static inline const QString USER_INFO_SERVICE = QStringLiteral("userInfo");
    static inline const QString TITLES_STATES_SERVICE = QStringLiteral("titleStates");
    static inline const QString USER_FEEDS_SERVICE = QStringLiteral("userFeeds");

    static QString USERS_URL();

    using ServiceBase::ServiceBase;

    void getRecommendedTitles(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());
    void getUserInfo();
    void getTitlesStates(const QList<TitleRef> &titles);
    void getUserFeeds();

    void recommendationService(std::shared_ptr<ParamsBase> params = nullptr);
    void userInfoService(std::shared_ptr<ParamsBase> params = nullptr);
    void titleStatesService(std::shared_ptr<ParamsBase> params = nullptr);
    void userFeedsService(std::shared_ptr<ParamsBase> params = nullptr);

    void send(std::shared_ptr<ParamsBase> params = nullptr) override;

protected:
    void handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params) override;
    void formatAndDispatch(const Answer &answer) override;

private:
    // The address of a per-user list; empty without a subscriber record.
    QString userLink(QString NetflixUser::*link) const;
    void dispatchUser(const Answer &answer);
    QVariant titleStates(const Answer &answer) const;
};
