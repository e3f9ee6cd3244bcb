#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

class AuthenticationModel;
class CatalogItemVO;
class EventDispatcher;
class KeyValueStore;
class LinkItemVO;
class MovieVO;
class QueueItemVO;
class RatingsItemVO;
class TitleStateVO;
class UserModel;

// The one title whose details are shown: its texts and lists, its state, and which queue buttons
// the details screen offers with which captions. Requests and queue actions go out as bus events;
// the answers come back through the setters. The record is kept under "catalogItem", so a restart
// shows the last title at once. The bus, the store and both models must outlive it.
//
// Loading counts the requests still out: the details screen enables its buttons only when none
// is, so no tap acts on a state that is on its way. Every answer names the title it was asked
// for (its netflixId) and is dropped when another title is held by then; a new selection starts
// the count from zero, and the requests of the selections before (selection()) are no longer
// counted, so their answers must not reach the model.
class SelectedTitleModel
{
public:
    static inline const QString CATALOG_ITEM = QStringLiteral("catalogItem");

    static inline const QString REMOVE_DISC = QStringLiteral("Remove Disc");
    static inline const QString MOVE_DISC_TO_TOP = QStringLiteral("Move Disc To Top");
    static inline const QString ADD_DISC = QStringLiteral("Add Disc");
    static inline const QString ADD_DISC_TO_TOP = QStringLiteral("Add Disc To Top");
    static inline const QString SAVE_DISC = QStringLiteral("Save Disc");
    static inline const QString REMOVE_INSTANT = QStringLiteral("Remove Instant");
    static inline const QString MOVE_INSTANT_TO_TOP = QStringLiteral("Move Instant To Top");
    static inline const QString ADD_INSTANT = QStringLiteral("Add Instant");
    static inline const QString ADD_INSTANT_TO_TOP = QStringLiteral("Add Instant To Top");

    SelectedTitleModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings,
                       const AuthenticationModel &authentication);
    SelectedTitleModel(const SelectedTitleModel &) = delete;
    SelectedTitleModel &operator=(const SelectedTitleModel &) = delete;

    const std::shared_ptr<CatalogItemVO> &catalogItem() const { return _catalogItem; }
    // Null while none.
    const QString &cast() const { return _cast; }
    const QString &directors() const { return _directors; }
    const QString &genre() const { return _genre; }
    const QString &additionalDetails() const { return _additionalDetails; }
    const QStringList &genres() const { return _genres; }
    const QList<std::shared_ptr<LinkItemVO>> &castList() const { return _castList; }
    const QList<std::shared_ptr<LinkItemVO>> &seasonsList() const { return _seasonsList; }
    const std::optional<QList<std::shared_ptr<CatalogItemVO>>> &similars() const { return _similars; }
    bool loading() const { return _requestsOut + _editsOut > 0; }
    // The title held is the one of this netflixId.
    bool holds(const QString &netflixId) const;
    // Changes with every selection, also of the same title again, and when the requests out are
    // written off.
    quint64 selection() const { return _selection; }
    const std::shared_ptr<MovieVO> &rottenTomatoScore() const { return _rottenTomatoScore; }
    const std::optional<QVariantList> &imdbCastList() const { return _imdbCastList; }
    const std::optional<QVariantList> &imdbPictureList() const { return _imdbPictureList; }

    bool showDisc() const { return _showDisc; }
    bool showTopDisc() const { return _showTopDisc; }
    bool showInstant() const { return _showInstant; }
    bool showTopInstant() const { return _showTopInstant; }
    bool showSeriesAlert() const { return _showSeriesAlert; }
    const QString &discLabel() const { return _discLabel; }
    const QString &topDiscLabel() const { return _topDiscLabel; }
    const QString &instantLabel() const { return _instantLabel; }
    const QString &topInstantLabel() const { return _topInstantLabel; }

    // Selection and loading.
    void setSelectedTitle(std::shared_ptr<CatalogItemVO> title);
    // Every request out was cancelled: none counts any more, and the selection changes.
    void requestsDropped();
    // Every showing loads the title again.
    bool dataNeedsRefresh() const { return true; }
    void getModelData();
    void clearModel();
    // The details asked for askedFor. An answer without a title leaves none held and says so as
    // "catalogItemError".
    void setModel(const QString &askedFor, std::shared_ptr<RatingsItemVO> title);
    void updateTitleState();
    // The state asked for askedFor, or none when it could not be had.
    void setTitleState(const QString &askedFor, std::shared_ptr<TitleStateVO> state);
    // A queue edit of the held title ended without an entry to remove: the state is reset.
    void setTitleState(std::shared_ptr<TitleStateVO> state);
    // A queue edit put the selected title in that queue.
    void setInDiscQueue(const std::shared_ptr<QueueItemVO> &item);
    void setInInstantQueue(const std::shared_ptr<QueueItemVO> &item);
    // A queue edit reached its end without a word to this model: "titleStateDirty" after a
    // removal or an add, or a queue's error. Each ends the edit out, if any; queueEditFailed says
    // whether one was.
    void queueEditSettled();
    bool queueEditFailed();
    // A request for askedFor was superseded before it answered.
    void requestCancelled(const QString &askedFor);

    void getSimilars();
    void setSimilars(const QString &askedFor, QList<std::shared_ptr<CatalogItemVO>> similars);

    // Stars from 1 to 5.
    void setRating(int rating);
    void setTitleRating(const QString &rating);
    void dispatchTitleRatingUpdateEvent(const QString &askedFor, int rating);
    void getModelRatingFailed(const QString &askedFor);

    // Position -1 is the end of the queue, 1 the top; a queued title is moved.
    void addDiscToQueue(int position = -1);
    void addInstantToQueue(int position = -1);
    void removeDiscFromQueue();
    void removeInstantFromQueue();

    void getRottenTomatoesScores();
    void setRottenTomatoTitle(const std::shared_ptr<MovieVO> &movie);
    void getImdbCastInfo();
    void getImdbPictureInfo();
    void setImdbCastInfo(QVariantList rows);
    void setImdbPictureInfo(QVariantList rows);

private:
    void beginRequest();
    void endRequest();
    void endEdit();
    void announceLoading();
    void announce(const QString &type);
    void track(const QString &action, double value);
    void queueAction(const QString &action, const QString &type, const QVariant &value);
    void applyTitleState(std::shared_ptr<TitleStateVO> state);
    void decideDiscButtons();
    void decideInstantButtons();
    void markQueued(const std::shared_ptr<QueueItemVO> &item, bool disc);
    QString buildAdditionalDetails() const;
    void store();
    void restore();

    EventDispatcher &_bus;
    KeyValueStore &_store;
    const UserModel &_settings;
    const AuthenticationModel &_authentication;

    std::shared_ptr<CatalogItemVO> _catalogItem;
    QString _cast;
    QString _directors;
    QString _genre;
    QString _additionalDetails;
    QStringList _genres;
    QList<std::shared_ptr<LinkItemVO>> _castList;
    QList<std::shared_ptr<LinkItemVO>> _seasonsList;
    std::optional<QList<std::shared_ptr<CatalogItemVO>>> _similars;
    quint64 _selection = 0;
    int _requestsOut = 0;
    int _editsOut = 0;
    std::shared_ptr<MovieVO> _rottenTomatoScore;
    std::optional<QVariantList> _imdbCastList;
    std::optional<QVariantList> _imdbPictureList;

    bool _showDisc = false;
    bool _showTopDisc = false;
    bool _showInstant = false;
    bool _showTopInstant = false;
    bool _showSeriesAlert = false;
    QString _discLabel;
    QString _topDiscLabel;
    QString _instantLabel;
    QString _topInstantLabel;

    // From the title's formats and its discs or seasons.
    bool _hasDvd = false;
    bool _hasBluray = false;
    bool _hasInstant = false;
    bool _isSeries = false;
};
