/*
 * Adds the search term to the signed GET form when one is set.
 */
#include "webapis/params/PeopleParams.h"

using namespace Qt::StringLiterals;

QVariantMap PeopleParams::toObject() const
{
    QVariantMap record = ParamsBase::toObject();
    if (!term.isEmpty())
        record.insert(u"term"_s, term);
    return record;
}
