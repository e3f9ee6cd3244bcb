#pragma once

#include "webapis/params/ParamsBase.h"
#include "webapis/params/TitleRef.h"

#include <QDateTime>

// The parameters of the rental lists: an optional lower bound on the last change and titles to
// restrict the list to.
class RentalHistoryParams : public ParamsBase
{
public:
    QDateTime updatedMin; // invalid: none
    QList<TitleRef> titleRefs;

    QVariantMap toObject() const override;
};
