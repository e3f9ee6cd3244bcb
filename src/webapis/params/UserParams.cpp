/*
 * Adds the joined title URLs to the GET and POST forms alike through addTitleRefs(), which leaves
 * the entry out when no reference yields a URL.
 */
#include "webapis/params/UserParams.h"

using namespace Qt::StringLiterals;

void UserParams::addTitleRefs(QVariantMap &record) const
{
    const QString refs = joinTitleRefs(titleRefs);
    if (!refs.isEmpty())
        record.insert(u"title_refs"_s, refs);
}

QVariantMap UserParams::toObject() const
{
    QVariantMap record = ParamsBase::toObject();
    addTitleRefs(record);
    return record;
}

QVariantMap UserParams::toPostObject() const
{
    QVariantMap record = ParamsBase::toPostObject();
    addTitleRefs(record);
    return record;
}
