/*
 * Turns the advanced search criteria and a typed term into a query of term, filter and order, and
 * hands it to the titles service. The criteria are read from the model at each request, so a
 * change applies from the next call on.
 */
#include "services/AdvancedSearchService.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "models/AdvancedSearchModel.h"
#include "webapis/services/TitlesService.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

using M = AdvancedSearchModel;

QString ratingClause(const AdvancedSearchModel &criteria)
{
    QStringList tests;
    for (int rating = 0; rating < M::RatingCount; ++rating) {
        // The loop index serves both as the enum value and as the position in ratingFlags, so the
        // two must keep the same order.
        if (criteria.ratingEnabled(M::Rating(rating)))
            tests << u"Rating eq "_s + TitlesService::odataStringLiteral(M::ratingFlags().at(rating).rating);
    }
    // Every rating wanted is no narrowing at all.
    if (tests.isEmpty() || tests.size() == M::RatingCount)
        return {};
    // The brackets hold the "or" tests together when queryFor joins this clause to others with
    // "and", which binds tighter.
    return u'(' + tests.join(u" or "_s) + u')';
}

// An unknown direction or sort field gives an empty order.
QString orderOf(const AdvancedSearchModel &criteria)
{
    const QString &direction = criteria.sortDirection();
    if (!M::isSortDirection(direction))
        return {};
    const QString &sortBy = criteria.sortBy();
    if (sortBy == M::RELEASE_YEAR || sortBy == M::AVERAGE_RATING)
        return sortBy + u' ' + direction;
    // Only the instant format's dates are ordered by.
    if ((sortBy == M::AVAILABLE_FROM || sortBy == M::AVAILABLE_TO) && criteria.returnType() == M::INSTANT)
        return u"year("_s + M::INSTANT + u'/' + sortBy + u") "_s + direction;
    return {};
}

} // namespace

AdvancedSearchService::AdvancedSearchService(EventDispatcher &bus, RequestCanceller &canceller,
                                             const AdvancedSearchModel &model)
    : ListServiceBase(bus, canceller, SystemErrorEvent::ADVANCED_SEARCH_ERROR), _model(model)
{
    listObject<CatalogItemVO>(_service, NetflixResultEvent::ADVANCED_TITLE_RESULT,
                              ServiceListResponse::ADVANCED_RESPONSE);
}

AdvancedSearchService::~AdvancedSearchService() = default;

void AdvancedSearchService::getAdvancedSearchItems(int startIndex, int count, const QString &expansions,
                                                   const QString &term)
{
    const Query query = queryFor(_model, term);
    _service->getTitlesByAdvancedSearch(query.term, startIndex, count, query.filter, query.orderBy, expansions);
}

AdvancedSearchService::Query AdvancedSearchService::queryFor(const AdvancedSearchModel &criteria, const QString &term)
{
    Query query;
    QStringList clauses;
    if (!term.isEmpty()) {
        // The term travels one way only: as a filter clause when the synopsis is searched too,
        // otherwise as the query's own term.
        if (criteria.includeSynopsisSearch())
            clauses << TitlesService::odataTermTest(term, true);
        else
            query.term = term;
    }
    if (M::isReturnType(criteria.returnType()))
        clauses << criteria.returnType() + u"/Available eq true"_s;
    if (const QString ratings = ratingClause(criteria); !ratings.isEmpty())
        clauses << ratings;
    // With no clauses the filter is empty; a single clause stands without "and".
    query.filter = clauses.join(u" and "_s);
    query.orderBy = orderOf(criteria);
    return query;
}
