/*
 * Extends the signed GET form with the search term and the base filter, sent as "filters", when
 * they are not empty.
 */
#include "webapis/params/TitlesParams.h"

using namespace Qt::StringLiterals;

QVariantMap TitlesParams::toObject() const
{
    QVariantMap record = ParamsBase::toObject();
    if (!term.isEmpty())
        record.insert(u"term"_s, term);
    if (!filter().isEmpty())
        record.insert(u"filters"_s, filter());
    return record;
}
