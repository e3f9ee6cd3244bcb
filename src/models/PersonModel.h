#pragma once

#include "models/SearchListModelBase.h"

// The people search: a page of PersonVO rows for the term, which is stored exactly as typed,
// under "People" + the list keys and "PeopleTerm".
class PersonModel : public SearchListModelBase
{
public:
    PersonModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock);

protected:
    QString termOf(const QString &text) const override { return text; }
};
