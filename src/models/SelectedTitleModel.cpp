/*
 * Holds the selected title and derives what is shown of it: joined names, format flags, queue
 * buttons, scores and a details text. A load runs from getModelData() through setModel() and
 * updateTitleState() to setTitleState(), with requests sent over the bus and changes announced
 * there. Requests and queue edits are counted separately for the loading flag, so a start needs
 * its matching end. Answers that name the title they were asked for are dropped when another one
 * is held. Only the title is stored; the constructor restores it.
 */
#include "models/SelectedTitleModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "models/AuthenticationModel.h"
#include "models/UserModel.h"
#include "platform/KeyValueStore.h"
#include "reviewsapi/vos/MovieVO.h"
#include "utils/RecordUtil.h"
#include "utils/TrackingLabelUtil.h"
#include "utils/TransformUtil.h"
#include "utils/ViewUtil.h"
#include "webapis/vo/NetflixUser.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RatingsItemVO.h"

using namespace Qt::StringLiterals;

namespace {

// Fixes the wrapped type to the base pointer, also when the title is a RatingsItemVO, so receivers
// unpack one type.
QVariant titleValue(const std::shared_ptr<CatalogItemVO> &title)
{
    return QVariant::fromValue(title);
}

template<class T>
bool hasEntries(const SharedList<T> &list)
{
    return list && !list->isEmpty();
}

// The links' names, ", " between them.
QString joinNames(const SharedList<LinkItemVO> &list)
{
    QString text = u""_s;
    if (!list)
        return text;
    for (qsizetype i = 0; i < list->size(); ++i) {
        // A null link adds neither a name nor a separator: A, null, B gives "A, B".
        if (!list->at(i))
            continue;
        text += list->at(i)->title;
        if (i + 1 < list->size())
            text += u", "_s;
    }
    return text;
}

// Turns a null list into an empty one, so callers can loop without a check. The copied list points
// to the same entries, so a change made through it reaches the title.
template<class T>
QList<std::shared_ptr<T>> listOf(const SharedList<T> &list)
{
    return list ? *list : QList<std::shared_ptr<T>>();
}

QString tabs(int count)
{
    return QString(count, u'\t');
}

} // namespace

SelectedTitleModel::SelectedTitleModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings,
                                       const AuthenticationModel &authentication)
    : _bus(bus), _store(store), _settings(settings), _authentication(authentication)
{
    restore();
}

// --- selection and loading --------------------------------------------------------------------

bool SelectedTitleModel::holds(const QString &netflixId) const
{
    return _catalogItem && _catalogItem->netflixId() == netflixId;
}

void SelectedTitleModel::setSelectedTitle(std::shared_ptr<CatalogItemVO> title)
{
    _catalogItem = std::move(title);
    // What is still out belongs to the selection before, even for the same title.
    requestsDropped();
    announce(ModelUpdateEvent::SELECTED_TITLE_CHANGE);
}

void SelectedTitleModel::requestsDropped()
{
    ++_selection;
    const bool wasLoading = loading();
    // Both counts start over together, and the flag is announced only if it was up before.
    _requestsOut = _editsOut = 0;
    if (wasLoading)
        announceLoading();
}

void SelectedTitleModel::getModelData()
{
    // Runs even without a title, so the old details are cleared and announced before anything new
    // is asked for.
    clearModel();
    if (!_catalogItem)
        return;
    beginRequest();
    _bus.dispatchEvent(RequestDataEvent(RequestDataEvent::GET_TITLE_DATA, 0, _catalogItem->netflixId()));
}

void SelectedTitleModel::clearModel()
{
    _cast = QString();
    _directors = QString();
    _genre = QString();
    _similars.reset();
    _rottenTomatoScore.reset();
    _imdbCastList.reset();
    _imdbPictureList.reset();
    // The title itself is kept: getModelData() needs its id right after this.
    _hasDvd = _hasBluray = _hasInstant = _isSeries = false;
    store();
    announce(ModelUpdateEvent::TITLE_MODEL_CHANGE);
}

void SelectedTitleModel::setModel(const QString &askedFor, std::shared_ptr<RatingsItemVO> title)
{
    // No request is ended here, because a change of selection has already set the counts to 0.
    if (!holds(askedFor))
        return;
    if (!title) {
        // Ended before the error goes out, so its handler does not find this request still
        // counted.
        endRequest();
        _catalogItem.reset();
        const QString message = u"The details of this title could not be found."_s;
        _bus.dispatchEvent(SystemErrorEvent(SystemErrorEvent::CATALOG_ITEM_ERROR,
                                            ServiceFault(u"Title Error"_s, u"Title Not Found"_s, message), message));
        return;
    }
    // The detailed title replaces the one selected from a list, and everything derived below or
    // requested next works on it.
    _catalogItem = title;
    _genres = title->genres() ? *title->genres() : QStringList();
    _genre = _genres.join(u", "_s);
    _directors = joinNames(title->directorList());
    _cast = joinNames(title->castList());
    _castList = listOf(title->castList());
    _seasonsList = listOf(title->seasonsList());
    // Sent while the details request is still counted, so loading stays on in between.
    if (_settings.includeRottenTomatoes())
        getRottenTomatoesScores();
    if (_settings.includeDetailedExpansions())
        _additionalDetails = buildAdditionalDetails();
    // The state's request goes out before the details' ends: the count never passes through 0.
    updateTitleState();
    endRequest();
    store();
    announce(ModelUpdateEvent::TITLE_MODEL_CHANGE);
}

void SelectedTitleModel::updateTitleState()
{
    if (!_catalogItem)
        return;
    beginRequest();
    _bus.dispatchEvent(RequestDataEvent(RequestDataEvent::GET_TITLE_STATE_DATA, 0, titleValue(_catalogItem)));
}

// Answers updateTitleState(), which counted as a request. The overload without an id settles a
// queue edit instead, so each lowers its own count.
void SelectedTitleModel::setTitleState(const QString &askedFor, std::shared_ptr<TitleStateVO> state)
{
    if (!holds(askedFor))
        return;
    endRequest();
    applyTitleState(std::move(state));
}

void SelectedTitleModel::setTitleState(std::shared_ptr<TitleStateVO> state)
{
    endEdit();
    applyTitleState(std::move(state));
}

void SelectedTitleModel::applyTitleState(std::shared_ptr<TitleStateVO> state)
{
    // Cleared first because the loop only ever turns flags on, and without a title all of them
    // stay off.
    _hasDvd = _hasBluray = _hasInstant = _isSeries = false;
    if (_catalogItem) {
        _catalogItem->titleState() = std::move(state);
        for (const auto &format : listOf(_catalogItem->formatsList())) {
            _hasDvd = _hasDvd || format->label == u"DVD"_s;
            _hasBluray = _hasBluray || format->label == u"Blu-ray"_s;
            _hasInstant = _hasInstant || format->label == u"instant"_s;
        }
        // Either discs or seasons are enough; a null list counts as an empty one.
        _isSeries = hasEntries(_catalogItem->discsList()) || hasEntries(_catalogItem->seasonsList());
    }
    // All buttons start hidden, since the two methods below return early when a button does not
    // apply and rely on this reset.
    _showDisc = _showTopDisc = _showInstant = _showTopInstant = _showSeriesAlert = false;
    if (_catalogItem) {
        decideDiscButtons();
        decideInstantButtons();
    }
    store();
    announce(ModelUpdateEvent::TITLE_STATE_MODEL_CHANGE);
}

void SelectedTitleModel::decideDiscButtons()
{
    const std::shared_ptr<NetflixUser> &user = _authentication.user();
    // A streaming-only account has no disc queue, whatever its preferred formats say.
    const bool mayRentDiscs =
            user && user->accountMaxNumberOfDiscs > 0 && (user->canDvdWatch || user->canBlurayWatch);
    if (!mayRentDiscs)
        return;
    // A series gets no disc buttons at all, only the alert, and that only if it comes in a disc
    // format.
    if (_isSeries) {
        _showSeriesAlert = _hasDvd || _hasBluray;
        return;
    }
    const std::shared_ptr<TitleStateVO> &state = _catalogItem->titleState();
    const auto showQueued = [this] {
        _showDisc = _showTopDisc = true;
        _discLabel = REMOVE_DISC;
        _topDiscLabel = MOVE_DISC_TO_TOP;
    };
    // With a list per format, isDisc decides whether a title that is not queued shows its buttons.
    // A queued title gets remove and move to top, an addable one the two add buttons, and any
    // other only the save button, with the top button left hidden.
    if (state && state->titleStates) {
        if (state->isInDiscQueue) {
            showQueued();
        } else if (state->addToDisc) {
            _showDisc = _showTopDisc = state->isDisc;
            _discLabel = ADD_DISC;
            _topDiscLabel = ADD_DISC_TO_TOP;
        } else {
            _showDisc = state->isDisc;
            _discLabel = SAVE_DISC;
        }
    } else if (state && state->isInDiscQueue) {
        showQueued();
    } else {
        // Without a list per format, a title not known to be queued is offered for adding, even
        // when there is no state.
        _showDisc = _showTopDisc = true;
        _discLabel = ADD_DISC;
        _topDiscLabel = ADD_DISC_TO_TOP;
    }
}

void SelectedTitleModel::decideInstantButtons()
{
    const std::shared_ptr<NetflixUser> &user = _authentication.user();
    const std::shared_ptr<TitleStateVO> &state = _catalogItem->titleState();
    // Without a per-format list nothing says whether the title streams.
    if (!user || !user->canInstantWatch || !state || !state->titleStates)
        return;
    // Both buttons show or hide together; being queued changes only their labels.
    _showInstant = _showTopInstant = state->isInstant;
    _instantLabel = state->isInInstantQueue ? REMOVE_INSTANT : ADD_INSTANT;
    _topInstantLabel = state->isInInstantQueue ? MOVE_INSTANT_TO_TOP : ADD_INSTANT_TO_TOP;
}

void SelectedTitleModel::setInDiscQueue(const std::shared_ptr<QueueItemVO> &item)
{
    markQueued(item, true);
}

void SelectedTitleModel::setInInstantQueue(const std::shared_ptr<QueueItemVO> &item)
{
    markQueued(item, false);
}

void SelectedTitleModel::queueEditSettled()
{
    // With no edit out nothing is announced, whereas endEdit() on its own would announce the flag
    // anyway.
    if (_editsOut > 0)
        endEdit();
}

bool SelectedTitleModel::queueEditFailed()
{
    // The result tells the caller whether an edit was waiting here; false leaves the counts and
    // the flag alone.
    if (_editsOut == 0)
        return false;
    endEdit();
    return true;
}

void SelectedTitleModel::requestCancelled(const QString &askedFor)
{
    // No other end is counted for a cancelled request, and one for an earlier title was already
    // dropped with its selection.
    if (holds(askedFor))
        endRequest();
}

void SelectedTitleModel::markQueued(const std::shared_ptr<QueueItemVO> &item, bool disc)
{
    endEdit();
    if (_catalogItem && _catalogItem->titleState()) {
        TitleStateVO &state = *_catalogItem->titleState();
        (disc ? state.isInDiscQueue : state.isInInstantQueue) = true;
        // Each entry of the medium is marked, so a title with two disc formats gets the same queue
        // id on both.
        for (const auto &entry : listOf(state.titleStates)) {
            if (disc ? entry->isDisc : entry->isInstant) {
                entry->isInQueue = true;
                // A null item still marks the entry as queued, with an empty id.
                entry->queueId = item ? item->id() : QString();
            }
        }
    }
    // The buttons follow when the state is read again on "titleStateDirty".
    announce(ModelUpdateEvent::TITLE_STATE_MODEL_CHANGE);
}

// --- similar titles ---------------------------------------------------------------------------

void SelectedTitleModel::getSimilars()
{
    if (!_catalogItem)
        return;
    beginRequest();
    _bus.dispatchEvent(RequestDataEvent(RequestDataEvent::GET_TITLE_SIMILAR_DATA, 0, _catalogItem->netflixId()));
}

void SelectedTitleModel::setSimilars(const QString &askedFor, QList<std::shared_ptr<CatalogItemVO>> similars)
{
    if (!holds(askedFor))
        return;
    endRequest();
    // From here on an empty list means an answer without similar titles, while an unset one means
    // none has come since clearModel().
    _similars = std::move(similars);
    _bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::TITLE_SIMILARS_MODEL_CHANGE, QVariant::fromValue(*_similars)));
}

// --- rating -----------------------------------------------------------------------------------

void SelectedTitleModel::setRating(int rating)
{
    if (!_catalogItem)
        return;
    track(TrackingLabelUtil::SET_RATING, rating);
    beginRequest();
    // The title keeps its old rating until dispatchTitleRatingUpdateEvent() brings the answer.
    _bus.dispatchEvent(SetDataEvent(SetDataEvent::SET_TITLE_RATING, _catalogItem, rating));
}

// Sends the rating as text. Unlike setRating() it dispatches no track event, and it stores the
// title before asking.
void SelectedTitleModel::setTitleRating(const QString &rating)
{
    if (!_catalogItem)
        return;
    beginRequest();
    store();
    _bus.dispatchEvent(SetDataEvent(SetDataEvent::SET_TITLE_RATING, _catalogItem, rating));
}

void SelectedTitleModel::dispatchTitleRatingUpdateEvent(const QString &askedFor, int rating)
{
    if (!holds(askedFor))
        return;
    endRequest();
    // A title of another type has no rating to write here, but the end of the request and the
    // announcement still follow.
    if (auto rated = std::dynamic_pointer_cast<RatingsItemVO>(_catalogItem))
        rated->userRating() = rating;
    store();
    announce(ModelUpdateEvent::TITLE_RATING_MODEL_CHANGE);
}

void SelectedTitleModel::getModelRatingFailed(const QString &askedFor)
{
    if (holds(askedFor))
        endRequest();
}

// --- queue actions ----------------------------------------------------------------------------

void SelectedTitleModel::addDiscToQueue(int position)
{
    queueAction(TrackingLabelUtil::ADD_TO_DISC_QUEUE, SetDataEvent::SET_TITLE_TO_DISC_QUEUE, position);
}

void SelectedTitleModel::addInstantToQueue(int position)
{
    queueAction(TrackingLabelUtil::ADD_TO_INSTANT_QUEUE, SetDataEvent::SET_TITLE_TO_INSTANT_QUEUE, position);
}

void SelectedTitleModel::removeDiscFromQueue()
{
    // A removal has no position, so the event carries an empty value.
    queueAction(TrackingLabelUtil::REMOVE_FROM_DISC_QUEUE, SetDataEvent::REMOVE_TITLE_FROM_DISC_QUEUE, QVariant());
}

void SelectedTitleModel::removeInstantFromQueue()
{
    queueAction(TrackingLabelUtil::REMOVE_FROM_INSTANT_QUEUE, SetDataEvent::REMOVE_TITLE_FROM_INSTANT_QUEUE,
                QVariant());
}

void SelectedTitleModel::queueAction(const QString &action, const QString &type, const QVariant &value)
{
    if (!_catalogItem)
        return;
    // NaN stands for no number; the queue position travels only in the event below.
    track(action, std::numeric_limits<double>::quiet_NaN());
    // Counted before the dispatch, so an answer given within it finds an edit to end.
    ++_editsOut;
    announceLoading();
    _bus.dispatchEvent(SetDataEvent(type, _catalogItem, value));
}

// --- lookups ----------------------------------------------------------------------------------

void SelectedTitleModel::getRottenTomatoesScores()
{
    if (!_catalogItem)
        return;
    beginRequest();
    _bus.dispatchEvent(
            RequestDataEvent(RequestDataEvent::GET_ROTTEN_TOMATOES_RATING_DATA, 0, titleValue(_catalogItem)));
}

void SelectedTitleModel::setRottenTomatoTitle(const std::shared_ptr<MovieVO> &movie)
{
    // Ended before the checks, because a null or unsuitable movie is still the answer to the
    // request.
    endRequest();
    if (!movie || !_catalogItem)
        return;
    // The answer names no title it was asked for, so this comparison alone ties it to the
    // selection: a movie whose title is not among the forms of the held one is ignored.
    if (!TransformUtil::titleForms(_catalogItem->titleRegular()).contains(movie->title))
        return;
    _rottenTomatoScore = movie;
    _bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::ROTTEN_TOMATO_SCORE_CHANGE, QVariant::fromValue(movie)));
}

void SelectedTitleModel::getImdbCastInfo()
{
    // The id comes with the score, so nothing is asked until setRottenTomatoTitle() has accepted a
    // movie that has one.
    if (!_rottenTomatoScore || _rottenTomatoScore->imdbId.isEmpty())
        return;
    beginRequest();
    // The event carries no id, so whoever handles it has to get the id elsewhere.
    _bus.dispatchEvent(RequestDataEvent(RequestDataEvent::GET_CAST_IMDB_DATA));
}

void SelectedTitleModel::getImdbPictureInfo()
{
    // Depends on an accepted movie in the same way as getImdbCastInfo().
    if (!_rottenTomatoScore || _rottenTomatoScore->imdbId.isEmpty())
        return;
    beginRequest();
    _bus.dispatchEvent(RequestDataEvent(RequestDataEvent::GET_PICTURE_IMDB_DATA));
}

void SelectedTitleModel::setImdbCastInfo(QVariantList rows)
{
    endRequest();
    // No rows still count as an answer: the list is then set but empty.
    _imdbCastList = std::move(rows);
    _bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::TITLE_IMDB_CAST_MODEL_CHANGE, *_imdbCastList));
}

void SelectedTitleModel::setImdbPictureInfo(QVariantList rows)
{
    endRequest();
    _imdbPictureList = std::move(rows);
    _bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::TITLE_IMDB_PICTURE_MODEL_CHANGE, *_imdbPictureList));
}

// --- helpers ----------------------------------------------------------------------------------

void SelectedTitleModel::beginRequest()
{
    // Raised before the announcement and before the caller's dispatch, so the flag is already up
    // when an immediate answer arrives.
    ++_requestsOut;
    announceLoading();
}

void SelectedTitleModel::endRequest()
{
    // An end without its start (one answer for two requests joined on a client object) may not
    // take another request's place.
    if (_requestsOut > 0)
        --_requestsOut;
    announceLoading();
}

void SelectedTitleModel::endEdit()
{
    // Stops at 0 because setTitleState() and markQueued() call this without checking that an edit
    // is out, for instance after requestsDropped().
    if (_editsOut > 0)
        --_editsOut;
    announceLoading();
}

void SelectedTitleModel::announceLoading()
{
    // Announced on every start and end, also when the flag stays as it was.
    _bus.dispatchEvent(ModelUpdateEvent(ModelUpdateEvent::TITLE_MODEL_LOADING_CHANGE, loading()));
}

void SelectedTitleModel::announce(const QString &type)
{
    // Without a title the event carries a null pointer, so listeners must check it.
    _bus.dispatchEvent(ModelUpdateEvent(type, titleValue(_catalogItem)));
}

// Reads the title unchecked: callers make sure that one is held.
void SelectedTitleModel::track(const QString &action, double value)
{
    _bus.dispatchEvent(TrackEvent(TrackEvent::EVENT, ViewUtil::CATALOG_DETAILS_VIEW, action,
                                  _catalogItem->titleRegular(), value));
}

// Needs a held title. A section is written only if it has entries and ends with an empty line, so
// one season named "One" gives "Seasons:", a tab and "One", then a blank line.
QString SelectedTitleModel::buildAdditionalDetails() const
{
    const CatalogItemVO &title = *_catalogItem;
    QString text;
    if (hasEntries(title.awardsList())) {
        text += u"Awards:\n"_s;
        // An award without a category keeps its line with an empty name: a tab, then " [1999]".
        for (const auto &award : *title.awardsList())
            text += tabs(1) + (award->category ? award->category->label : QString()) + u" ["_s
                  + QString::number(award->year) + u"]\n"_s;
        text += u"\n"_s;
    }
    if (hasEntries(title.seasonsList())) {
        text += u"Seasons:\n"_s;
        for (const auto &season : *title.seasonsList())
            text += tabs(1) + season->title + u"\n"_s;
        text += u"\n"_s;
    }
    if (hasEntries(title.formatsList())) {
        text += u"Languages and Audio by Format:\n"_s;
        for (const auto &format : *title.formatsList()) {
            text += tabs(1) + format->label + u"\n"_s;
            for (const auto &language : listOf(format->languagesAndAudioList)) {
                text += tabs(2) + language->language + u"\n"_s;
                // The heading is skipped along with the list, so a language without audio formats
                // stands alone on its line.
                if (language->audioFormats && !language->audioFormats->isEmpty()) {
                    text += tabs(3) + u"Audio Formats:\n"_s;
                    for (const QString &audio : *language->audioFormats)
                        text += tabs(4) + audio + u"\n"_s;
                }
            }
        }
        text += u"\n"_s;
    }
    if (hasEntries(title.screenFormatsList())) {
        text += u"Screen Formats:\n"_s;
        for (const auto &format : *title.screenFormatsList())
            text += tabs(1) + format->titleFormat + u" - "_s + format->screenFormat + u"\n"_s;
        text += u"\n"_s;
    }
    return text;
}

void SelectedTitleModel::store()
{
    // Without a title the record is removed, so the next start does not bring back the one shown
    // before.
    if (_catalogItem)
        _store.setValue(CATALOG_ITEM, RecordUtil::toRecord(titleValue(_catalogItem)));
    else
        _store.remove(CATALOG_ITEM);
}

void SelectedTitleModel::restore()
{
    // Only a rated title, as the details load leaves it, counts as the last title shown.
    const QVariant row = RecordUtil::fromRecord(_store.value(CATALOG_ITEM));
    // A missing record or another type of title leaves nothing selected. Names, flags and buttons
    // are not rebuilt here; they come with the next load.
    if (auto rated = std::dynamic_pointer_cast<RatingsItemVO>(row.value<std::shared_ptr<CatalogItemVO>>()))
        _catalogItem = std::move(rated);
}
