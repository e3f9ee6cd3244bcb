#pragma once

#include "webapis/params/TitleRef.h"
#include "webapis/services/ServiceBase.h"
#include "webapis/vo/RatingsItemVO.h"

class RatingParams;

// The subscriber's ratings of titles, addressed under the subscriber's ratings link.
//
// Results: "titleRatingsResult", "predictedRatingResult" and "getActualRatingResult"
// (QList<std::shared_ptr<RatingsItemVO>>, in answer order); "setActualTitleRatingsResult" (int,
// the rating that was sent).
class RatingService : public ServiceBase
{
    Q_OBJECT
public:
    static inline const QString TITLES_PART = QStringLiteral("title");
    static inline const QString ACTUAL_RATINGS_PART = QStringLiteral("title/actual");
    static inline const QString PREDICTED_RATINGS_PART = QStringLiteral("title/predicted");

    static inline const QString TITLE_RATINGS_SERVICE = QStringLiteral("titleRatings");
    static inline const QString PREDICTED_RATING_SERVICE = QStringLiteral("predictedRating");
    static inline const QString GET_ACTUAL_RATING_SERVICE = QStringLiteral("getActualRating");
    static inline const QString SET_ACTUAL_TITLE_RATINGS_SERVICE = QStringLiteral("setActualTitleRatings");
    // Declared names; nothing sends them.
    static inline const QString GET_ACTUAL_TITLE_RATINGS_SERVICE = QStringLiteral("getActualTitleRatings");
    static inline const QString UPDATE_ACTUAL_RATING_SERVICE = QStringLiteral("updateActualRating");

    using ServiceBase::ServiceBase;

    void getTitlesRatings(const QList<TitleRef> &titleRefs, const QString &expansions = QString());
    void getPredictedRating(const QList<TitleRef> &titleRefs, const QString &expansions = QString());
    void getActualRating(const QList<TitleRef> &titleRefs, const QString &expansions = QString());
    // A title that holds no user rating yet is rated by a create, one that holds one by a change.
    void setActualTitleRatings(const std::shared_ptr<RatingsItemVO> &item, int rating);

    void titleRatingsService(std::shared_ptr<ParamsBase> params = nullptr);
    void getPredictedRatingService(std::shared_ptr<ParamsBase> params = nullptr);
    void getActualRatingService(std::shared_ptr<ParamsBase> params = nullptr);
    void setActualTitleRatingsService(std::shared_ptr<ParamsBase> params = nullptr);

    void send(std::shared_ptr<ParamsBase> params = nullptr) override;

protected:
    void handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params) override;
    void formatAndDispatch(const Answer &answer) override;

private:
    static std::shared_ptr<RatingParams> listParams(const QList<TitleRef> &titleRefs, const QString &expansions);
    // Under the ratings link; empty without a subscriber record.
    QString ratingsAddress(const QString &part) const;
    // The create or change of a rating: the address and the method.
    std::pair<QString, QString> setTarget(const std::shared_ptr<ParamsBase> &params) const;
};
