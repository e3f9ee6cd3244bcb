#pragma once

#include "webapis/params/ParamsBase.h"
#include "webapis/params/TitleRef.h"

// The parameters of the user service's calls: the titles whose states are asked for.
class UserParams : public ParamsBase
{
public:
    static inline const QString USER_TYPE_TITLE_STATES = QStringLiteral("titleStates");

    QList<TitleRef> titleRefs;

    QVariantMap toObject() const override;
    QVariantMap toPostObject() const override;

private:
    void addTitleRefs(QVariantMap &record) const;
};
