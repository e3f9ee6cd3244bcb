#pragma once

#include "models/ListModelBase.h"

// A page of the service's recommendations. With the quick add and remove setting on, a page
// stays unannounced, and loading, until the title state of each row has come back.
class RecommendationsModel : public ListModelBase
{
public:
    RecommendationsModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock);

    void setModel(const QVariantList &results, int numberOfResults, int currentIndex, int resultsPerPage) override;
};
