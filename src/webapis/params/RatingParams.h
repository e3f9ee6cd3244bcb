#pragma once

#include "webapis/params/ParamsBase.h"
#include "webapis/params/TitleRef.h"
#include "webapis/vo/RatingsItemVO.h"

#include <memory>

// The parameters of the rating service's calls: the titles asked about, or the title being rated
// and the rating to send.
class RatingParams : public ParamsBase
{
public:
    static inline const QString RATING_TYPE_TITLE_RATINGS = QStringLiteral("titleRatings");

    QList<TitleRef> titleRefs;
    std::shared_ptr<CatalogItemVO> titleRef;
    // Its id addresses a change; whether it holds a user rating decides create or change.
    std::shared_ptr<RatingsItemVO> ratingItem;

    int rating() const { return _rating; }
    // -1 (no opinion) to 5 stars; 0 is "not interested".
    void setRating(int rating) { _rating = qBound(-1, rating, 5); }

    QString defaultType() const override { return RATING_TYPE_TITLE_RATINGS; }

    QVariantMap toObject() const override;
    QVariantMap toPostObject() const override;
    QVariantMap toPutObject() const override;

private:
    QString ratingValue() const;

    int _rating = 0;
};
