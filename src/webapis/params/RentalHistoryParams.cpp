/*
 * Adds the lower date bound and the joined title URLs to the signed GET form; an invalid date or a
 * list without URLs adds nothing.
 */
#include "webapis/params/RentalHistoryParams.h"

using namespace Qt::StringLiterals;

QVariantMap RentalHistoryParams::toObject() const
{
    QVariantMap record = ParamsBase::toObject();
    // Milliseconds here, while the dates in answers are seconds.
    if (updatedMin.isValid())
        record.insert(u"updated_min"_s, QString::number(updatedMin.toMSecsSinceEpoch()));
    const QString refs = joinTitleRefs(titleRefs);
    if (!refs.isEmpty())
        record.insert(u"title_refs"_s, refs);
    return record;
}
