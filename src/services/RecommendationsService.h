#pragma once

#include "services/ListServiceBase.h"

class UserService;

// The recommendations, a page at a time, and the title states of a page's rows. The two run on
// API objects of their own, so neither cancels the other; both fail as "recommendationsError".
class RecommendationsService : public ListServiceBase
{
public:
    RecommendationsService(EventDispatcher &bus, RequestCanceller &canceller);
    ~RecommendationsService() override;

    void getRecommendationItems(int startIndex = 0, int maxResults = 25, const QString &expansions = QString());
    // titles: the page's rows. The states come back in row order.
    void getRecommendationsTitleStates(const QVariantList &titles);

private:
    std::unique_ptr<UserService> _service;
    std::unique_ptr<UserService> _userService;
};
