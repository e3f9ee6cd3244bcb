#pragma once

#include "models/SearchListModelBase.h"

// The catalog title search: a page of titles for the term, which is stored trimmed, under
// "Catalog" + the list keys and "CatalogTerm".
class CatalogModel : public SearchListModelBase
{
public:
    CatalogModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock);

    // Forgets the term too.
    void clearModel() override;

protected:
    QString termOf(const QString &text) const override { return trimBlanks(text); }
};
