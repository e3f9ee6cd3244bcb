/*
 * Adds titles and the rating to the base forms: a query lists titles, a POST names one title with
 * its rating, and a PUT carries the rating alone.
 */
#include "webapis/params/RatingParams.h"

using namespace Qt::StringLiterals;

QString RatingParams::ratingValue() const
{
    // The service's own words for the two ends below one star.
    if (_rating == -1)
        return u"no_opinion"_s;
    if (_rating == 0)
        return u"not_interested"_s;
    // Leaves 1 to 5, as setRating() clamps the value.
    return QString::number(_rating);
}

QVariantMap RatingParams::toObject() const
{
    QVariantMap record = ParamsBase::toObject();
    QString refs = joinTitleRefs(titleRefs);
    // The single title counts only when the list yields no URL.
    if (refs.isEmpty() && titleRef)
        refs = titleRefUrl(titleRef);
    if (!refs.isEmpty())
        record.insert(u"title_refs"_s, refs);
    return record;
}

QVariantMap RatingParams::toPostObject() const
{
    QVariantMap record = ParamsBase::toPostObject();
    record.insert(u"rating"_s, ratingValue());
    if (titleRef)
        record.insert(u"title_ref"_s, titleRefUrl(titleRef));
    return record;
}

QVariantMap RatingParams::toPutObject() const
{
    QVariantMap record = ParamsBase::toPutObject();
    record.insert(u"rating"_s, ratingValue());
    return record;
}
