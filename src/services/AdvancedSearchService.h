#pragma once

#include "services/ListServiceBase.h"

class AdvancedSearchModel;
class TitlesService;

// The advanced catalog search: the criteria of the advanced search model as an OData filter and
// order over the catalog's titles, a page at a time; pages answer "advancedResponse", failures are
// tracked and answer "advancedSearchError". The bus and the model must outlive the service.
class AdvancedSearchService : public ListServiceBase
{
public:
    // What one page request sends besides its paging: the term goes to the client, which tests the
    // names itself; a synopsis search writes its own test into the filter and sends no term.
    struct Query
    {
        QString term;
        QString filter;
        QString orderBy;
        bool operator==(const Query &) const = default;
    };

    AdvancedSearchService(EventDispatcher &bus, RequestCanceller &canceller, const AdvancedSearchModel &model);
    ~AdvancedSearchService() override;

    void getAdvancedSearchItems(int startIndex = 0, int count = 25, const QString &expansions = QString(),
                                const QString &term = QString());

    static Query queryFor(const AdvancedSearchModel &criteria, const QString &term);

private:
    const AdvancedSearchModel &_model;
    std::unique_ptr<TitlesService> _service;
};
