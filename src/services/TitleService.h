#pragma once

#include "services/RequestCanceller.h"
#include "webapis/events/NetflixFaultEvent.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class CatalogItemVO;
class EventDispatcher;
class RatingService;
class RatingsItemVO;
class SelectedTitleModel;
class TitlesService;
class UserService;

// The selected title's requests: its details with the subscriber's ratings, its title state, its
// similar titles, and a new rating. Each answer goes on the bus with the netflixId it was asked
// for, so the model can drop one that comes for a title no longer held.
//
// A client object has one call in flight and a new call cancels the one before without a word;
// the service says so ("titleRequestCancelled"), so that no request stays counted as out. A call
// made for an earlier selection was written off by the model: nothing of it reaches the bus. A
// rating has a client object of its own: opening another title never cancels a rating on its
// way. A fault's message goes to the screen only while its title is held.
class TitleService
{
public:
    static constexpr int DEFAULT_SIMILARS_COUNT = 25;

    // The bus and the model must outlive the service. It joins the canceller of logout and of the
    // clearing of the models.
    TitleService(EventDispatcher &bus, const SelectedTitleModel &model, RequestCanceller &canceller);
    ~TitleService();
    TitleService(const TitleService &) = delete;
    TitleService &operator=(const TitleService &) = delete;

    void getTitleById(const QString &netflixId, const QString &expansions = QString());
    void setTitleRating(const std::shared_ptr<RatingsItemVO> &title, int rating);
    void getSimilars(const QString &netflixId, int count = DEFAULT_SIMILARS_COUNT,
                     const QString &listExpansions = QString());
    void getTitleState(const std::shared_ptr<CatalogItemVO> &title);

private:
    template<class Api>
    struct Call
    {
        std::unique_ptr<Api> api;
        // The title the call in flight was asked for, and the model's selection then.
        QString askedFor;
        quint64 selection = 0;
        bool out = false;
    };

    template<class Api>
    Api &start(Call<Api> &call, const QString &askedFor, void (TitleService::*listen)(Api &));
    // The title the call answers for; none when it was made for an earlier selection, which the
    // model no longer counts (the same title opened again meanwhile).
    template<class Api>
    std::optional<QString> finish(Call<Api> &call);

    // Every call in flight ends unanswered (logout, a new subscriber).
    void cancelRequests();
    void listenToDetails(RatingService &api);
    void listenToRating(RatingService &api);
    void listenToSimilars(TitlesService &api);
    void listenToStates(UserService &api);
    // readAgain: the title whose rating may have been set although no answer said so.
    void failRating(const QString &askedFor, const NetflixFaultEvent &fault,
                    const std::shared_ptr<CatalogItemVO> &readAgain = nullptr);
    void showError(const QString &askedFor, const NetflixFaultEvent &fault);

    EventDispatcher &_bus;
    const SelectedTitleModel &_model;
    Call<RatingService> _ratingService;
    Call<RatingService> _rateService;
    Call<TitlesService> _titleService;
    Call<UserService> _userService;
    // The title each state request names; the answer carries no record of its own.
    std::shared_ptr<CatalogItemVO> _stateTitle;
    std::shared_ptr<RatingsItemVO> _ratedTitle;
    int _wantedRating = 0;
    // The refusal of a create while the rating is read again for the change.
    std::optional<NetflixFaultEvent> _refusal;
    RequestCanceller::Membership _cancel;
};
