/*
 * Takes in an answered page of recommendations, which is set, stamped and stored whatever the
 * settings say. The quick add and remove setting then picks the way on: a request for title
 * states, or the end of loading and the announcement right here.
 */
#include "models/RecommendationsModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "framework/EventDispatcher.h"
#include "models/UserModel.h"
#include "webapis/vo/CatalogItemVO.h"


using namespace Qt::StringLiterals;

RecommendationsModel::RecommendationsModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings,
                                           const Clock &clock)
    : ListModelBase({u"Recommendations"_s, RequestDataEvent::GET_RECOMMENDATIONS_DATA,
                     ModelUpdateEvent::RECOMMENDATIONS_MODEL_CHANGE,
                     ModelUpdateEvent::RECOMMENDATIONS_MODEL_LOADING_CHANGE},
                    bus, store, settings, clock)
{
}

void RecommendationsModel::setModel(const QVariantList &results, int numberOfResults, int currentIndex,
                                    int resultsPerPage)
{
    setPage(results, numberOfResults, currentIndex, usablePageSize(resultsPerPage));
    stampRequest();
    storePage();
    if (settings().includeQuickAddAndRemove()) {
        // The page is already in place, so an answer within this dispatch finds the rows its
        // states belong to.
        bus().dispatchEvent(RequestDataEvent(RequestDataEvent::GET_RECOMMENDATIONS_TITLE_STATE_DATA));
        return;
    }
    setLoading(false);
    announcePage();
}

