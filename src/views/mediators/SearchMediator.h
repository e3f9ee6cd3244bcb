#pragma once

#include "views/mediators/ReadOnlyListMediator.h"

class CatalogModel;
class SearchView;

// The catalog title search: Go, or Enter in the text field, searches the typed text from the
// first page; the results are paged and opened like every list's.
class SearchMediator : public ReadOnlyListMediator
{
public:
    SearchMediator(SearchView &view, Injector &injector);

protected:
    void onRegister() override;
    void onRemove() override;

private:
    void _onGoButton_ClickHandler();

    SearchView &_view;
    CatalogModel &_model;
    QList<QMetaObject::Connection> _searchConnections;
};
