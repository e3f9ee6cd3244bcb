#pragma once

#include "webapis/params/ParamsBase.h"

#include <QString>

// The parameters of a people search, a person or a filmography.
class PeopleParams : public ParamsBase
{
public:
    static inline const QString PEOPLE_TYPE_PEOPLE = QStringLiteral("people");
    static inline const QString PEOPLE_TYPE_PERSON = QStringLiteral("person");
    static inline const QString PEOPLE_TYPE_FILMOGRAPHY = QStringLiteral("filmography");

    // The name searched for; sent only when not empty.
    QString term;
    // The person's URL, the address when netflixId is not set.
    QString personID;

    QString defaultType() const override { return PEOPLE_TYPE_PEOPLE; }
    QVariantMap toObject() const override;
};
