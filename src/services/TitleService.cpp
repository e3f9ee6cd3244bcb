/*
 * Runs four kinds of title request, each in its own Call slot. start() hands out the slot's API
 * object and notes the title and the selection; the listener later calls finish(), which tells
 * whether the answer still counts before anything goes on the bus. A rating can take up to three
 * calls in one slot: a create, a read after a 422, then a change, with _refusal marking that the
 * create was refused. The shared pointers to the rated title and the state title live only as long
 * as their request.
 */
#include "services/TitleService.h"

#include "events/ServiceListResponse.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "models/SelectedTitleModel.h"
#include "platform/Redactor.h"
#include "utils/TrackingLabelUtil.h"
#include "utils/TransformUtil.h"
#include "webapis/events/NetflixFaultEvent.h"
#include "webapis/events/NetflixResultEvent.h"
#include "webapis/params/TitleRef.h"
#include "webapis/services/RatingService.h"
#include "webapis/services/TitlesService.h"
#include "webapis/services/UserService.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/TitleStateVO.h"

namespace {

// The service's refusal of a create for a title it holds a rating of.
constexpr int ALREADY_RATED = 422;

// Null when the event is of another type; the listeners then go on with an empty list or 0 instead
// of failing.
const NetflixResultEvent *resultOf(const Event &event)
{
    return dynamic_cast<const NetflixResultEvent *>(&event);
}

const NetflixFaultEvent *faultOf(const Event &event)
{
    return dynamic_cast<const NetflixFaultEvent *>(&event);
}

// The entry of the title asked for: the first when it is that title, else the first that is.
std::shared_ptr<RatingsItemVO> entryFor(const QList<std::shared_ptr<RatingsItemVO>> &entries, const QString &netflixId)
{
    // Null entries are skipped. With no match the result is null, and the details listener still
    // sends its event, with a null title and the netflixId asked for.
    for (const std::shared_ptr<RatingsItemVO> &entry : entries) {
        if (entry && entry->netflixId() == netflixId)
            return entry;
    }
    return nullptr;
}

} // namespace

// _cancel is declared last in the class, so it is built after the slots its callback touches and
// destroyed before them. Keep it last when adding members.
TitleService::TitleService(EventDispatcher &bus, const SelectedTitleModel &model, RequestCanceller &canceller)
    : _bus(bus), _model(model), _cancel(canceller.join([this] { cancelRequests(); }))
{
}

// Defaulted here, where the API classes held by unique_ptr are complete types; the header only
// declares them.
TitleService::~TitleService() = default;

template<class Api>
Api &TitleService::start(Call<Api> &call, const QString &askedFor, void (TitleService::*listen)(Api &))
{
    // Listeners are added once, when the object is made. Adding them on each call would handle one
    // answer several times.
    if (!call.api) {
        call.api = std::make_unique<Api>();
        (this->*listen)(*call.api);
    }
    if (call.out) {
        // The call below cancels this one, which then never answers.
        call.out = false;
        // A call from an earlier selection is dropped without the event, since the model has
        // already stopped counting it.
        if (call.selection == _model.selection())
            _bus.dispatchEvent(SetDataEvent(SetDataEvent::TITLE_REQUEST_CANCELLED, nullptr, call.askedFor));
    }
    // Set only after the cancelled event above, which still needs the previous title.
    call.askedFor = askedFor;
    call.selection = _model.selection();
    call.out = true;
    return *call.api;
}

// Must run once for each answer that ends a call, stale or not, or the slot stays marked as out
// and the next start() reports a cancellation that did not happen. If selection 4 made the call
// and the model is now at 5, the result is empty.
template<class Api>
std::optional<QString> TitleService::finish(Call<Api> &call)
{
    call.out = false;
    if (call.selection != _model.selection())
        return std::nullopt;
    return call.askedFor;
}

void TitleService::getTitleById(const QString &netflixId, const QString &expansions)
{
    start(_ratingService, netflixId, &TitleService::listenToDetails).getTitlesRatings({TitleRef(netflixId)}, expansions);
}

// A null title is ignored and leaves a rating already on its way untouched.
void TitleService::setTitleRating(const std::shared_ptr<RatingsItemVO> &title, int rating)
{
    if (!title)
        return;
    _ratedTitle = title;
    _wantedRating = rating;
    // Cleared before the new call: with an old refusal still set, a 422 for this rating would be
    // taken as final instead of leading to the read and the change.
    _refusal.reset();
    start(_rateService, title->netflixId(), &TitleService::listenToRating).setActualTitleRatings(title, rating);
}

void TitleService::getSimilars(const QString &netflixId, int count, const QString &listExpansions)
{
    start(_titleService, netflixId, &TitleService::listenToSimilars)
            .getTitleExpansionByNetflixId(netflixId, CatalogItemVO::EXPAND_SIMILARS, 0, count, listExpansions);
}

// One field is enough for the title because a new state request cancels the one before it.
void TitleService::getTitleState(const std::shared_ptr<CatalogItemVO> &title)
{
    if (!title)
        return;
    _stateTitle = title;
    start(_userService, title->netflixId(), &TitleService::listenToStates).getTitlesStates({TitleRef(title)});
}

// Sends no events. Clearing each out flag keeps the next start() from reporting a cancelled
// request, and dropping _refusal ends a rating that was between its read and its change.
void TitleService::cancelRequests()
{
    const auto cancel = [](auto &call) {
        if (call.api)
            call.api->cancel();
        call.out = false;
    };
    cancel(_ratingService);
    cancel(_rateService);
    cancel(_titleService);
    cancel(_userService);
    _stateTitle.reset();
    _ratedTitle.reset();
    _refusal.reset();
}

void TitleService::listenToDetails(RatingService &api)
{
    api.addEventListener(NetflixResultEvent::TITLE_RATINGS_RESULT, this, [this](const Event &event) {
        const std::optional<QString> askedFor = finish(_ratingService);
        if (!askedFor)
            return;
        // The list may hold other titles too, so the entry is picked by netflixId and not by
        // position alone.
        const NetflixResultEvent *result = resultOf(event);
        const auto entries = result ? result->result().value<QList<std::shared_ptr<RatingsItemVO>>>()
                                    : QList<std::shared_ptr<RatingsItemVO>>();
        _bus.dispatchEvent(SetDataEvent(SetDataEvent::SET_RATING_MODEL_COMPLETE, entryFor(entries, *askedFor), *askedFor));
    });
    api.addEventListener(NetflixFaultEvent::FAULT, this, [this](const Event &event) {
        const std::optional<QString> askedFor = finish(_ratingService);
        if (const NetflixFaultEvent *fault = faultOf(event); fault && askedFor)
            failRating(*askedFor, *fault);
    });
}

// The slot's listeners act as a small state machine. With _refusal empty, the call out is the
// first attempt; with it set, the call out is either the read or the change that follows. finish()
// is called only where the sequence ends, so the slot counts as out through all its steps.
void TitleService::listenToRating(RatingService &api)
{
    api.addEventListener(NetflixResultEvent::SET_ACTUAL_TITLE_RATINGS_RESULT, this, [this](const Event &event) {
        // finish() and the two resets come before the early return, so a stale answer also leaves
        // the slot ready for the next rating.
        const bool counted = finish(_rateService).has_value();
        _refusal.reset();
        const NetflixResultEvent *result = resultOf(event);
        const std::shared_ptr<CatalogItemVO> rated = std::exchange(_ratedTitle, nullptr);
        if (!counted)
            return;
        _bus.dispatchEvent(SetDataEvent(SetDataEvent::SET_RATING_COMPLETE, rated,
                                        result ? result->result().toInt() : 0));
    });
    // The rating read again after the service refused a create: the title is rated, so the
    // rating wanted goes out as a change.
    api.addEventListener(NetflixResultEvent::TITLE_RATINGS_RESULT, this, [this](const Event &event) {
        // Only the read that follows a refusal is handled here.
        if (!_refusal)
            return;
        const NetflixResultEvent *result = resultOf(event);
        const auto entries = result ? result->result().value<QList<std::shared_ptr<RatingsItemVO>>>()
                                    : QList<std::shared_ptr<RatingsItemVO>>();
        const std::shared_ptr<RatingsItemVO> served = entryFor(entries, _rateService.askedFor);
        // A rating of 0 or none means there is nothing to change, so the first refusal is reported
        // below. Otherwise _refusal stays set while the change is out.
        if (served && served->userRating()) {
            _rateService.api->setActualTitleRatings(served, _wantedRating);
            return;
        }
        // Taken out by value before the member is emptied, as failRating still needs the fault.
        const NetflixFaultEvent refusal = *std::exchange(_refusal, std::nullopt);
        const std::optional<QString> askedFor = finish(_rateService);
        _ratedTitle.reset();
        if (askedFor)
            failRating(*askedFor, refusal);
    });
    api.addEventListener(NetflixFaultEvent::FAULT, this, [this](const Event &event) {
        const NetflixFaultEvent *fault = faultOf(event);
        // The !_refusal test limits this to one round: a 422 for the change itself falls through
        // and ends as a failure, so the service is not asked in a loop.
        if (fault && !_refusal && fault->fault().httpStatus() == ALREADY_RATED) {
            // The held title said unrated, yet the service holds a rating (one set elsewhere, or a
            // create that got no answer): read it, then change it.
            _refusal.emplace(*fault);
            // start() is not used here: it would report the rating as cancelled, though it is
            // still being worked on.
            _rateService.api->getTitlesRatings({TitleRef(_rateService.askedFor)});
            return;
        }
        _refusal.reset();
        // Ends the rating for a fault of the create, the read or the change alike.
        const std::optional<QString> askedFor = finish(_rateService);
        // An edit that got no answer may have been carried out: the title is read again.
        const std::shared_ptr<CatalogItemVO> readAgain
                = fault && fault->fault().outcomeUnknown() ? _ratedTitle : nullptr;
        // readAgain was copied from this member just above, so the reset must stay after it.
        _ratedTitle.reset();
        if (fault && askedFor)
            failRating(*askedFor, *fault, readAgain);
    });
}

void TitleService::listenToSimilars(TitlesService &api)
{
    api.addEventListener(NetflixResultEvent::TITLE_RESULT, this, [this](const Event &event) {
        const std::optional<QString> askedFor = finish(_titleService);
        if (!askedFor)
            return;
        const NetflixResultEvent *result = resultOf(event);
        // Rows are stored as pointers to CatalogItemVO, so readers of the list must ask the
        // QVariant for exactly that type.
        QVariantList similars;
        if (result) {
            for (const auto &title : result->result().value<QList<std::shared_ptr<CatalogItemVO>>>())
                similars.append(QVariant::fromValue(title));
        }
        // The number received, which may be lower than the number asked for.
        const int count = int(similars.size());
        _bus.dispatchEvent(ServiceListResponse(ServiceListResponse::SIMILARS_RESPONSE, similars, count, 0, count,
                                               *askedFor));
    });
    api.addEventListener(NetflixFaultEvent::FAULT, this, [this](const Event &event) {
        const std::optional<QString> askedFor = finish(_titleService);
        const NetflixFaultEvent *fault = faultOf(event);
        if (!fault || !askedFor)
            return;
        _bus.dispatchEvent(TrackEvent(TrackEvent::EVENT, TrackingLabelUtil::FAULT, SystemErrorEvent::CATALOG_ITEM_ERROR,
                                      Redactor::redact(fault->fault().faultDetail())));
        // The empty list ends the wait for similar titles even when showError stays silent because
        // the title is no longer held.
        _bus.dispatchEvent(ServiceListResponse(ServiceListResponse::SIMILARS_RESPONSE, {}, 0, 0, 0, *askedFor));
        showError(*askedFor, *fault);
    });
}

void TitleService::listenToStates(UserService &api)
{
    api.addEventListener(NetflixResultEvent::TITLES_STATES_RESULT, this, [this](const Event &event) {
        const bool counted = finish(_userService).has_value();
        const NetflixResultEvent *result = resultOf(event);
        const auto states = result ? result->result().value<QList<std::shared_ptr<TitleStateVO>>>()
                                   : QList<std::shared_ptr<TitleStateVO>>();
        // Emptied before the stale check, so an answer that no longer counts does not keep the
        // title alive.
        const std::shared_ptr<CatalogItemVO> title = std::exchange(_stateTitle, nullptr);
        if (!counted)
            return;
        // With no state in the answer the event carries an invalid QVariant along with the title.
        _bus.dispatchEvent(SetDataEvent(SetDataEvent::SET_TITLE_STATE, title,
                                        states.isEmpty() ? QVariant() : QVariant::fromValue(states.first())));
    });
    // Silent: the state is then built from the queues held.
    api.addEventListener(NetflixFaultEvent::FAULT, this, [this](const Event &) {
        const bool counted = finish(_userService).has_value();
        const std::shared_ptr<CatalogItemVO> title = std::exchange(_stateTitle, nullptr);
        if (counted)
            _bus.dispatchEvent(SetDataEvent(SetDataEvent::SET_TITLE_STATE, title));
    });
}

// Tracks the fault with its detail redacted, then reports the failed rating, and last shows the
// message. The first two go out whether or not the title is still held. A null readAgain means the
// outcome is known and no new read is needed.
void TitleService::failRating(const QString &askedFor, const NetflixFaultEvent &fault,
                              const std::shared_ptr<CatalogItemVO> &readAgain)
{
    _bus.dispatchEvent(TrackEvent(TrackEvent::EVENT, TrackingLabelUtil::FAULT, SystemErrorEvent::CATALOG_ITEM_RATING_ERROR,
                                  Redactor::redact(fault.fault().faultDetail())));
    _bus.dispatchEvent(SetDataEvent(SetDataEvent::SET_RATING_FAILED, readAgain, askedFor));
    showError(askedFor, fault);
}

void TitleService::showError(const QString &askedFor, const NetflixFaultEvent &fault)
{
    if (!_model.holds(askedFor))
        return;
    _bus.dispatchEvent(SystemErrorEvent(SystemErrorEvent::CATALOG_ITEM_ERROR, fault.fault(),
                                        TransformUtil::transformErrorDetailToError(fault)));
}
