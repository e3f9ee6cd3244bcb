/*
 * Runs the screen of one title: it shows the art, texts, stars, queue buttons and tab lists, and
 * turns taps and keys into queue edits, ratings, playback or a move to another screen.
 * Registration hands the view's title to the shared SelectedTitleModel, attaches the listeners and
 * only then asks for data. From there the model's events lead to the filling methods, which read
 * the model afresh and so may run repeatedly. The view's state names the layout and the open tab;
 * a change of it renews delegates, touch filters and selection signals before the lists are
 * filled. Removal detaches through the same listener table and the stored connections.
 */
#include "views/mediators/CatalogItemMediator.h"

#include "events/CloseAlertEvent.h"
#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "events/TrackEvent.h"
#include "framework/EventDispatcher.h"
#include "framework/Injector.h"
#include "models/ApplicationStateModel.h"
#include "models/FilmographyModel.h"
#include "models/SelectedTitleModel.h"
#include "models/vos/CategoryVO.h"
#include "platform/Configuration.h"
#include "platform/UrlOpener.h"
#include "utils/LabelUtil.h"
#include "utils/TrackingLabelUtil.h"
#include "utils/TransformUtil.h"
#include "utils/ViewUtil.h"
#include "views/CatalogItemView.h"
#include "views/components/BoxArtImage.h"
#include "views/components/ErrorAlert.h"
#include "views/components/ListItemModel.h"
#include "views/components/LoadingBar.h"
#include "views/renderers/ComplexIconRenderer.h"
#include "views/renderers/IconItemRenderer.h"
#include "views/skins/Chevron2.h"
#include "views/skins/Theme.h"
#include "webapis/vo/FormatAvailabilityVO.h"
#include "webapis/vo/PersonVO.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/ServiceFault.h"
#include "webapis/vo/TitleStateVO.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Used twice and must agree: playerLaunchUrl builds the address with it, and play names it as the
// one scheme the opener may take.
const QString PLAYER_SCHEME = u"nflx"_s;
const QString RETURN_SCHEME = u"vandry"_s;

// The metatype must match exactly: a variant holding a pointer to a derived class, another record
// or nothing gives null, so callers test the result.
std::shared_ptr<CatalogItemVO> titleOf(const QVariant &row)
{
    return row.metaType() == QMetaType::fromType<std::shared_ptr<CatalogItemVO>>()
            ? row.value<std::shared_ptr<CatalogItemVO>>()
            : nullptr;
}

// For shared pointers only the pointer is wrapped, so the rows and the model refer to the same
// records. That is what lets sameRows compare by address.
template<class T>
QVariantList rowsOf(const QList<T> &items)
{
    QVariantList rows;
    rows.reserve(items.size());
    for (const T &item : items)
        rows.append(QVariant::fromValue(item));
    return rows;
}

// The same rows, one by one: the same texts, or the same shared records.
bool sameRows(const QVariantList &shown, const QVariantList &rows)
{
    if (shown.size() != rows.size())
        return false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariant &a = shown.at(i);
        const QVariant &b = rows.at(i);
        // The type is compared first because the branches below read both variants as one type.
        // Text is compared by content, shared records by address: two separate records with equal
        // fields count as different rows.
        if (a.metaType() != b.metaType())
            return false;
        if (a.typeId() == QMetaType::QString) {
            if (a.toString() != b.toString())
                return false;
        } else if (a.constData() == nullptr || b.constData() == nullptr
                   || static_cast<const std::shared_ptr<void> *>(a.constData())->get()
                           != static_cast<const std::shared_ptr<void> *>(b.constData())->get()) {
            return false;
        }
    }
    return true;
}

} // namespace

// --- pure rules ---------------------------------------------------------------------------------

int CatalogItemMediator::starOf(double rating)
{
    // No rating is 0, which setStarButtons can use as an index for the zero-star picture while it
    // matches none of the stars 1 to 5.
    if (std::isnan(rating))
        return 0;
    // Rounds up to the next whole star: 3.0 gives 3 and 3.2 gives 4. Zero and negative ratings
    // stop at the first step and give 1.
    for (int k = 1; k <= 5; ++k) {
        if (rating <= k)
            return k;
    }
    // Above 5 there is no star. Callers must test for -1 before they use the result as an index.
    return -1;
}

// The title must not be null. Runtime and rating come from the first format alone, even when there
// are several; without a format the text says "Not Specified" and "NR".
QString CatalogItemMediator::detailsTextOf(const std::shared_ptr<CatalogItemVO> &shown)
{
    const CatalogItemVO &title = *shown;
    const std::shared_ptr<FormatAvailabilityVO> first =
            title.formatsList() && !title.formatsList()->isEmpty() ? title.formatsList()->first() : nullptr;
    QString text = u"Released: "_s
            + (std::isnan(title.releaseYear()) ? QString() : QString::number(qRound64(title.releaseYear()))) + u'\n';
    // Divides by 60 and rounds to the nearest whole minute, halves upwards: 5400 gives 90 min, and
    // 5430 gives 90.5, shown as 91 min.
    if (first && !std::isnan(first->runtime))
        text += u"Runtime: "_s + QString::number(qint64(std::floor(first->runtime / 60 + 0.5))) + u" min\n"_s;
    else
        text += u"Runtime: Not Specified\n"_s;
    text += u"Rated: "_s + (first ? first->rating : u"NR"_s) + u'\n';
    text += u"Formats: "_s + LabelUtil::formatsTextFormatter(QVariant::fromValue(shown)) + u'\n';
    return text;
}

// Gives an empty, invalid address when no numeric movie id can be found or the player host is
// unusable; play tests for that and shows an error instead of launching.
QUrl CatalogItemMediator::playerLaunchUrl(const CatalogItemVO &title, const QString &playerHost,
                                          const QString &returnHost)
{
    // The movie id is the small box art's file name up to its first ".": '/870.jpg' gives 870.
    const QString path = QUrl(title.boxArtSmall()).path();
    // Without a "/" lastIndexOf gives -1, so the cut starts at 0 and takes the whole path.
    // Likewise, without a "." the next line's left(-1) keeps the whole name: '/870' still gives
    // 870.
    const QString file = path.mid(path.lastIndexOf(u'/') + 1);
    const QString movieId = file.left(file.indexOf(u'.'));
    static const QRegularExpression digits(u"^[0-9]+$"_s);
    if (!digits.match(movieId).hasMatch())
        return {};

    // The title's id stands in the return address as it is, the whole of it after the "?".
    const QString returnUrl = RETURN_SCHEME + u"://"_s + returnHost + u"/?"_s + title.netflixId();

    QUrl launch;
    launch.setScheme(PLAYER_SCHEME);
    // Strict mode rejects a malformed host instead of repairing it, which leaves the address
    // invalid for the check at the end. An empty host is caught there by its own test.
    launch.setAuthority(playerHost, QUrl::StrictMode);
    launch.setPath(u"/WiPlayer"_s);
    QUrlQuery query;
    // Encoded whole beforehand: QUrlQuery leaves "+", ";" and the like as they are.
    query.addQueryItem(u"movieid"_s, movieId);
    // An "&" in the title's id becomes %26 here, so it stays within returnUrl and cannot start
    // another query item.
    query.addQueryItem(u"returnUrl"_s, QString::fromLatin1(QUrl::toPercentEncoding(returnUrl)));
    launch.setQuery(query);
    if (!launch.isValid() || launch.host().isEmpty())
        return {};
    return launch;
}

// The choice depends on the drawn width, not on the screen's size. For a width of 140 the 110 and
// 124 pictures are passed over and 150 is taken; if that address is empty, 284 is. With neither,
// the 124 one is returned as the widest seen. A title without any of the four gives an empty
// string.
QString CatalogItemMediator::largeBoxArtFor(const CatalogItemVO &title, int densityClass)
{
    const int width = CatalogItemView::imageSize(densityClass).width();
    // Smallest first; the first at least as wide as drawn, else the widest there is.
    const QList<QPair<int, QString>> sizes = {{110, title.boxArtLarge()}, {124, title.boxArt124()},
                                              {150, title.boxArt150()}, {284, title.boxArtHiDef()}};
    QString widest;
    for (const auto &[pixels, address] : sizes) {
        if (address.isEmpty())
            continue;
        if (pixels >= width)
            return address;
        widest = address;
    }
    return widest;
}

// --- life -------------------------------------------------------------------------------------

CatalogItemMediator::CatalogItemMediator(CatalogItemView &view, Injector &injector)
    : _model(injector.get<SelectedTitleModel>()),
      _stateModel(injector.get<ApplicationStateModel>()),
      _filmographyModel(injector.get<FilmographyModel>()),
      _hardwareKeys(injector.get<HardwareKeys>()),
      _configuration(injector.get<Configuration>()),
      _view(&view)
{
    // The star and placeholder pictures are made once, for the density and pixel ratio the view
    // has now; later fills reuse them.
    const int dpi = view.environment().applicationDPI();
    const qreal ratio = view.devicePixelRatioF();
    _yellowStar = Theme::densityPixmap(Theme::picturePath(u"stars/yellowStar"_s), dpi, ratio);
    _greyStar = Theme::densityPixmap(Theme::picturePath(u"stars/greyStar"_s), dpi, ratio);
    placeholder = Theme::boxArtPlaceholder(dpi, ratio);
    placeholderSmall = Theme::boxArtPlaceholder(dpi, ratio, QSize(64, 90));
}

CatalogItemMediator::~CatalogItemMediator() = default;

// The one table of bus events and their handlers, walked by onRegister to add and by onRemove to
// remove, so a new row is covered in both. The handlers take different event types, hence apply
// must accept a handler of any type, as the two generic lambdas do.
template<class Apply>
void CatalogItemMediator::eachBusListener(Apply &&apply)
{
    apply(ModelUpdateEvent::TITLE_MODEL_CHANGE, &CatalogItemMediator::onTitleModelChange);
    apply(ModelUpdateEvent::TITLE_STATE_MODEL_CHANGE, &CatalogItemMediator::onTitleStateModelChange);
    apply(ModelUpdateEvent::TITLE_STATE_DIRTY, &CatalogItemMediator::onTitleStateDirty);
    apply(ModelUpdateEvent::TITLE_SIMILARS_MODEL_CHANGE, &CatalogItemMediator::onSimilarsChange);
    apply(ModelUpdateEvent::TITLE_RATING_MODEL_CHANGE, &CatalogItemMediator::onRatingChange);
    apply(ModelUpdateEvent::TITLE_MODEL_LOADING_CHANGE, &CatalogItemMediator::onLoadingChange);
    apply(SystemErrorEvent::CATALOG_ITEM_ERROR, &CatalogItemMediator::onTitleError);
    apply(SystemErrorEvent::DISC_QUEUE_ERROR, &CatalogItemMediator::onQueueError);
    apply(SystemErrorEvent::INSTANT_QUEUE_ERROR, &CatalogItemMediator::onQueueError);
}

// Dereferences without a test, so it may be called only while the view is there. onRemove and
// onKey, which can run without one, ask hasView() first.
CatalogItemView &CatalogItemMediator::screen() const
{
    return *_view;
}

void CatalogItemMediator::onRegister()
{
    CatalogItemView &view = screen();
    // Comes before the tracking and the look below, since both read the title back from the model.
    // View data of another type selects null, and the code that follows copes with having no
    // title.
    _model.setSelectedTitle(titleOf(view.data()));
    bus().dispatchEvent(TrackEvent(TrackEvent::PAGE, ViewUtil::CATALOG_DETAILS_VIEW));
    if (const std::shared_ptr<CatalogItemVO> &title = _model.catalogItem())
        bus().dispatchEvent(TrackEvent(TrackEvent::EVENT, ViewUtil::CATALOG_DETAILS_VIEW, TrackingLabelUtil::VIEW_TITLE,
                                       title->titleRegular()));
    view.image->setPlaceholder(placeholder);
    setLoadingLook();

    // Listeners are attached before getModelData at the end of this method, so even an answer that
    // came at once would be heard.
    eachBusListener([this](const QString &type, auto handler) { bus().addEventListener(type, this, handler); });
    view.errorContainer->addEventListener(CloseAlertEvent::CLOSE, this, &CatalogItemMediator::onErrorClose);

    // Each connection is kept, because the lambdas have no other handle by which onRemove could
    // cut them.
    _viewConnections << connect(&view, &ScreenView::currentStateChanged, this, &CatalogItemMediator::handleViewState)
                     << connect(view.homeButton, &QPushButton::clicked, this,
                                [this] {
                                    _stateModel.moveToView(ViewUtil::MAIN_MENU_VIEW, {}, screen().homeButton);
                                })
                     << connect(view.starsImage, &QToolButton::clicked, this, &CatalogItemMediator::toggleMenu)
                     << connect(view.discButton, &QPushButton::clicked, this,
                                [this] {
                                    addOrRemove(&TitleStateVO::isInDiscQueue, &SelectedTitleModel::removeDiscFromQueue,
                                                &SelectedTitleModel::addDiscToQueue);
                                })
                     << connect(view.instantButton, &QPushButton::clicked, this,
                                [this] {
                                    addOrRemove(&TitleStateVO::isInInstantQueue,
                                                &SelectedTitleModel::removeInstantFromQueue,
                                                &SelectedTitleModel::addInstantToQueue);
                                })
                     << connect(view.topDiscButton, &QPushButton::clicked, this,
                                [this] {
                                    // Position 1 is the head of the queue, while addOrRemove
                                    // passes -1 for its end. The model is asked for a title at the
                                    // moment of the click, since the selection is shared and may
                                    // have changed since registration.
                                    if (_model.catalogItem())
                                        _model.addDiscToQueue(1);
                                })
                     << connect(view.topInstantButton, &QPushButton::clicked, this,
                                [this] {
                                    if (_model.catalogItem())
                                        _model.addInstantToQueue(1);
                                })
                     << connect(view.playButton, &QPushButton::clicked, this, &CatalogItemMediator::play);
    const QList<QToolButton *> stars = view.starButtons();
    // The buttons are in star order, so index 2, the third star, sets a rating of 3. No title is
    // checked here because setLoadingLook enables the stars only when there is one.
    for (int i = 0; i < stars.size(); ++i)
        _viewConnections << connect(stars.at(i), &QToolButton::clicked, this, [this, i] { _model.setRating(i + 1); });
    _hardwareKeys.addScreenHandler(this, [this](HardwareKeys::Key key, HardwareKeys::Phase phase) {
        return onKey(key, phase);
    });

    // A screen already shown has its state: bind it now, a later change binds again.
    if (!view.currentState().isEmpty())
        handleViewState();
    if (_model.dataNeedsRefresh())
        _model.getModelData();
}

void CatalogItemMediator::onRemove()
{
    eachBusListener([this](const QString &type, auto handler) { bus().removeEventListener(type, this, handler); });
    // The view may be gone before its mediator. The bus, the stored connections and the key
    // handlers are released in either case; only the alert needs a living view.
    if (hasView())
        screen().errorContainer->removeEventListener(CloseAlertEvent::CLOSE, this, &CatalogItemMediator::onErrorClose);
    for (const QMetaObject::Connection &connection : std::as_const(_viewConnections))
        disconnect(connection);
    _viewConnections.clear();
    releasePanes();
    _hardwareKeys.removeHandlers(this);
}

// --- filling ----------------------------------------------------------------------------------

void CatalogItemMediator::onTitleModelChange(const ModelUpdateEvent &)
{
    fillScreen();
}

// Fills what belongs to the title itself. The queue and play buttons are not touched here: they
// follow the title state, which arrives by its own event and goes through applyTitleState.
void CatalogItemMediator::fillScreen()
{
    // Without a title the screen keeps what it shows; nothing is blanked.
    const std::shared_ptr<CatalogItemVO> &title = _model.catalogItem();
    if (!title)
        return;
    CatalogItemView &view = screen();
    view.setTitle(title->titleShort());
    view.image->setSource(QUrl(largeBoxArtFor(*title, view.environment().applicationDPI())));
    view.detailsText->setText(detailsTextOf(title));
    view.castText->setText(_model.cast());
    view.directorText->setText(_model.directors());
    view.synopsisText->setText(title->synopsisString());
    view.setTabs({u"Details"_s, u"Genres"_s, u"Similar"_s, u"Cast"_s});
    // Genres and cast belong to the title, so the open tab's list is bound again. setRows leaves
    // the list alone when its rows are unchanged.
    bindLists();
    setStarButtons();
}

void CatalogItemMediator::onRatingChange(const ModelUpdateEvent &)
{
    setStarButtons();
}

// Lays three ratings over the same five buttons: the icons show the user's own, the texts mark the
// average and the predicted one, and the strip on starsImage pictures the average. It relies on
// the view giving at least five star buttons.
void CatalogItemMediator::setStarButtons()
{
    CatalogItemView &view = screen();
    const QList<QToolButton *> stars = view.starButtons();
    const std::shared_ptr<CatalogItemVO> &title = _model.catalogItem();
    if (!title) {
        for (QToolButton *star : stars) {
            star->setEnabled(false);
            star->setText(u" "_s);
        }
        return;
    }
    // Only a RatingsItemVO carries the user's own and the predicted rating. For a plain title the
    // cast gives null, own stays 0 and the five icons are grey.
    const auto rated = std::dynamic_pointer_cast<RatingsItemVO>(title);
    const int own = rated && rated->userRating() ? *rated->userRating() : 0;
    // With an own rating of 3, stars 1 to 3 are yellow and 4 and 5 grey. A value outside 1 to 5
    // leaves them all grey.
    for (int k = 1; k <= 5; ++k)
        stars.at(k - 1)->setIcon(own >= k && own <= 5 ? _yellowStar : _greyStar);
    const QSize icon = _yellowStar.deviceIndependentSize().toSize();
    for (QToolButton *star : stars)
        star->setIconSize(icon);

    const int average = starOf(title->averageRating());
    static const QStringList pictures = {ZERO_STARS_SOURCE, ONE_STARS_SOURCE,  TWO_STARS_SOURCE,
                                         THREE_STARS_SOURCE, FOUR_STARS_SOURCE, FIVE_STARS_SOURCE};
    // An average of 0 marks no star, blanks the five texts and picks the zero-star strip. With -1
    // the texts and the strip stay as they were, and the picture list is never indexed out of
    // range.
    if (average >= 0) {
        for (int k = 1; k <= 5; ++k)
            stars.at(k - 1)->setText(k == average ? AVG_RATING : u" "_s);
        const QPixmap strip = Theme::densityPixmap(Theme::picturePath(pictures.at(average)),
                                                   view.environment().applicationDPI(), view.devicePixelRatioF());
        view.starsImage->setIcon(strip);
        view.starsImage->setIconSize(strip.deviceIndependentSize().toSize());
    }
    // Written after the average, so the prediction wins when both fall on one star: an average of
    // 3.4 and a prediction of 3.8 both give star 4, which then shows BEST_GUESS. A missing
    // prediction, or one above 5, changes nothing.
    if (rated && !std::isnan(rated->predictedRating())) {
        if (const int guess = starOf(rated->predictedRating()); guess > 0)
            stars.at(guess - 1)->setText(BEST_GUESS);
    }
}

// --- title state --------------------------------------------------------------------------------

void CatalogItemMediator::onTitleStateModelChange(const ModelUpdateEvent &)
{
    applyTitleState();
}

// Playing needs a title whose state has been loaded and says instant; until then the button is
// hidden. For the queue buttons the model decides both visibility and caption, so the rules for
// them stay out of the screen.
void CatalogItemMediator::applyTitleState()
{
    CatalogItemView &view = screen();
    const std::shared_ptr<CatalogItemVO> &title = _model.catalogItem();
    view.playButton->setVisible(title && title->titleState() && title->titleState()->isInstant);
    const struct
    {
        QPushButton *button;
        bool shown;
        QString caption;
    } buttons[] = {
            {view.discButton, _model.showDisc(), _model.discLabel()},
            {view.topDiscButton, _model.showTopDisc(), _model.topDiscLabel()},
            {view.instantButton, _model.showInstant(), _model.instantLabel()},
            {view.topInstantButton, _model.showTopInstant(), _model.topInstantLabel()},
    };
    for (const auto &row : buttons) {
        row.button->setText(row.caption);
        // The skin draws the caption inside its border: the whole caption fits, never cut.
        row.button->setMinimumWidth(row.button->fontMetrics().horizontalAdvance(row.caption) + 32);
        row.button->setVisible(row.shown);
    }
    view.seasonsDiscAlert->setVisible(_model.showSeriesAlert());
    placeButtonsGroup();
}

// Moves the one buttons group between two layouts: to the end of the top row on wide landscape
// screens, to place 1 of the content column in portrait. Other states, those with an open tab
// among them, and landscape on a narrower screen match neither branch and leave it where it is.
void CatalogItemMediator::placeButtonsGroup()
{
    CatalogItemView &view = screen();
    const QString state = view.currentState();
    const QSize window = view.window()->size();
    // The longer side is measured, so the outcome does not depend on whether the window has
    // already been turned.
    if ((state == ScreenView::LANDSCAPE || state == CatalogItemView::LANDSCAPE_TABLET)
        && std::max(window.width(), window.height()) >= WIDE_SCREEN) {
        view.contentHolder->removeWidget(view.buttonsHolder);
        // Moves the group only when it is not in place yet, so the repeated calls from
        // applyTitleState and handleViewState cause no new layout. Taking a widget out of a layout
        // that does not hold it does nothing.
        if (view.topContentHolder->indexOf(view.buttonsHolder) != view.topContentHolder->count() - 1) {
            view.topContentHolder->removeWidget(view.buttonsHolder);
            view.topContentHolder->addWidget(view.buttonsHolder, 0, Qt::AlignTop);
        }
    } else if (state == ScreenView::PORTRAIT) {
        view.topContentHolder->removeWidget(view.buttonsHolder);
        if (view.contentHolder->indexOf(view.buttonsHolder) != 1) {
            view.contentHolder->removeWidget(view.buttonsHolder);
            view.contentHolder->insertWidget(1, view.buttonsHolder);
        }
    }
}

void CatalogItemMediator::onTitleStateDirty(const ModelUpdateEvent &)
{
    // A queue edit ended: the state is read again, and the buttons wait for it.
    _model.queueEditSettled();
    _model.updateTitleState();
}

// --- loading and errors ---------------------------------------------------------------------

void CatalogItemMediator::onLoadingChange(const ModelUpdateEvent &)
{
    setLoadingLook();
}

void CatalogItemMediator::setLoadingLook()
{
    CatalogItemView &view = screen();
    const bool loading = _model.loading();
    view.loadingbar->setVisible(loading);
    // The stars need a title as well, since their click handlers do not test for one. The queue
    // buttons below wait only for loading to end, because their handlers make that test
    // themselves.
    for (QToolButton *star : view.starButtons())
        star->setEnabled(!loading && _model.catalogItem());
    for (QPushButton *button : {view.discButton, view.topDiscButton, view.instantButton, view.topInstantButton})
        button->setEnabled(!loading);
}

void CatalogItemMediator::onTitleError(const SystemErrorEvent &event)
{
    showError(event.fault(), event.details());
}

// Serves both queues. The message is shown in any case, but the state is read again only when the
// model says that the failed edit was its own.
void CatalogItemMediator::onQueueError(const SystemErrorEvent &event)
{
    showError(event.fault(), event.details());
    // The edit of this screen failed: what the server holds now is read again.
    if (_model.queueEditFailed())
        _model.updateTitleState();
}

void CatalogItemMediator::showError(const ServiceFault &fault, const QString &message)
{
    ErrorAlert *alert = screen().errorContainer;
    alert->addError(fault, message);
    alert->show();
}

void CatalogItemMediator::onErrorClose(const CloseAlertEvent &)
{
    // Focus moves to the screen before the alert is hidden; otherwise Qt would pass it from the
    // hidden alert to whichever widget comes next in the focus chain.
    screen().setFocus();
    screen().errorContainer->hide();
}

// --- rating menu and keys -------------------------------------------------------------------

bool CatalogItemMediator::menuOpen() const
{
    // isVisible is also false when the menu is set to show but the screen around it is hidden, so
    // a screen that is not seen never counts as having its menu open.
    return screen().menuGroup->isVisible();
}

void CatalogItemMediator::toggleMenu()
{
    QWidget *menu = screen().menuGroup;
    menu->setVisible(!menu->isVisible());
    if (menu->isVisible())
        menu->raise();
}

void CatalogItemMediator::closeMenu()
{
    screen().menuGroup->hide();
}

// The result says whether the key was used up. Back is used up only when it closes the menu; with
// the menu closed it returns false and is left to others. Acting on Down alone keeps one press
// from toggling the menu twice.
bool CatalogItemMediator::onKey(HardwareKeys::Key key, HardwareKeys::Phase phase)
{
    if (!isRegistered() || !hasView() || phase != HardwareKeys::Phase::Down || !screen().isVisible())
        return false;
    switch (key) {
    case HardwareKeys::Key::Menu:
        toggleMenu();
        return true;
    case HardwareKeys::Key::Back:
        // Only the menu closes; the screen stays.
        if (!menuOpen())
            return false;
        closeMenu();
        return true;
    default:
        return false;
    }
}

// Sees only the viewports that handleViewState watches, so a tap on the menu itself does not come
// through here. The press is not swallowed at this point: it closes the menu and goes on to the
// base class.
bool CatalogItemMediator::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::TouchBegin) && menuOpen())
        closeMenu();
    return Mediator::eventFilter(watched, event);
}

// --- states and lists ---------------------------------------------------------------------------

// Lets go of the lists of the state left: their signals and the touch filters on them.
void CatalogItemMediator::releasePanes()
{
    for (const QMetaObject::Connection &connection : std::as_const(_paneConnections))
        disconnect(connection);
    _paneConnections.clear();
    for (const QPointer<QWidget> &watched : std::as_const(_touchWatched)) {
        // The panes may have been destroyed along with the state that was left; the guarded
        // pointer is then null and there is no filter to remove.
        if (watched)
            watched->removeEventFilter(this);
    }
    _touchWatched.clear();
}

// Runs at each change of state, and once from onRegister when the view already has a state.
// Delegates are set and signals connected before the rows are bound at the end.
void CatalogItemMediator::handleViewState()
{
    CatalogItemView &view = screen();
    const QString state = view.currentState();
    bus().dispatchEvent(TrackEvent(TrackEvent::EVENT, ViewUtil::CATALOG_DETAILS_VIEW, TrackingLabelUtil::CHANGE_STATE,
                                   state));
    // No value means the similar titles were never fetched, while an empty list is an answer.
    // Testing for the value keeps a title without similar ones from being asked for again at each
    // visit to the tab.
    if (state.contains(CatalogItemView::AND_SIMILAR) && !_model.similars())
        _model.getSimilars();

    // Must precede the connecting below. A list can live on through a change of state, and a
    // second connection would make one tap open its row twice.
    releasePanes();

    const int dpi = view.environment().applicationDPI();
    if (state == u"landscapeAndSimilar"_s || state == u"landscapeTabletAndSimilar"_s) {
        // Each delegate is made on first need and reused in later states. This mediator is its
        // parent and owns it, as a view does not take ownership of its delegate.
        if (!_tile) {
            auto *tile = new ComplexIconRenderer(this);
            tile->setIconField(u"boxArtLarge"_s);
            tile->setIconSize(110, 150);
            tile->setIconPlaceholder(placeholder);
            _tile = tile;
        }
        setForm(view.horizontalList, _tile);
    } else if (state == u"portraitAndSimilar"_s) {
        if (!_iconRow) {
            auto *row = new IconItemRenderer(dpi, this);
            row->setIconField(u"boxArtSmall"_s);
            row->setIconSize(64, 90);
            row->setDecorator([](QPainter &painter, const QRect &rect, int) { Chevron2::paint(painter, rect); },
                              Chevron2::size(dpi));
            row->setIconPlaceholder(placeholderSmall);
            row->setMessageFunction(&LabelUtil::subHeadlineLabelFunction);
            // The narrow rows name a similar title by its short title.
            row->setHeadlineFunction([](const QVariant &item) {
                const auto title = item.value<std::shared_ptr<CatalogItemVO>>();
                return title ? title->titleShort() : QString();
            });
            _iconRow = row;
        }
        setForm(view.list, _iconRow);
    } else if (state == u"landscapeAndGenres"_s || state == u"portraitAndGenres"_s || state == u"landscapeAndCast"_s
               || state == u"portraitAndCast"_s) {
        if (!_textRow)
            _textRow = new QStyledItemDelegate(this);
        setForm(view.list, _textRow);
    }

    placeButtonsGroup();

    for (QWidget *pane : {static_cast<QWidget *>(view.detailsView), static_cast<QWidget *>(view.list),
                          static_cast<QWidget *>(view.horizontalList)}) {
        if (!pane)
            continue;
        // Mouse and touch events of a scroll area arrive at its viewport, so a filter on the area
        // itself would miss the taps on its content.
        QWidget *surface = static_cast<QAbstractScrollArea *>(pane)->viewport();
        surface->installEventFilter(this);
        _touchWatched << surface;
    }
    // The signal belongs to the selection model, which Qt replaces when a list gets another item
    // model. setRows changes the rows inside the existing model, so this connection holds.
    if (view.list)
        _paneConnections << connect(view.list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                                    &CatalogItemMediator::openListRow);
    if (view.horizontalList)
        _paneConnections << connect(view.horizontalList->selectionModel(), &QItemSelectionModel::selectionChanged,
                                    this, &CatalogItemMediator::openTile);
    bindLists();
}

// With uniform sizes QListView takes one item's size for all, which suits the title rows and tiles
// but not the text rows. The flag is therefore changed together with the delegate, and both are
// left alone if the form is already set.
void CatalogItemMediator::setForm(QListView *target, QStyledItemDelegate *form)
{
    if (target && target->itemDelegate() != form) {
        target->setItemDelegate(form);
        // Text rows and title rows differ in height.
        target->setUniformItemSizes(form != _textRow);
    }
}

void CatalogItemMediator::onSimilarsChange(const ModelUpdateEvent &)
{
    bindLists();
}

// Chooses the rows by the open tab and the list by the layout: similar titles go to the vertical
// list in portrait and to the horizontal one in landscape. A state without a list tab matches no
// branch and changes nothing.
void CatalogItemMediator::bindLists()
{
    CatalogItemView &view = screen();
    const QString state = view.currentState();
    // Titles not fetched yet count as an empty list; onSimilarsChange binds again when they
    // arrive.
    const QVariantList similars = rowsOf(_model.similars().value_or(QList<std::shared_ptr<CatalogItemVO>>()));
    if (state == u"portraitAndSimilar"_s) {
        setRows(view.list, similars);
    } else if (state == u"landscapeAndSimilar"_s || state == u"landscapeTabletAndSimilar"_s) {
        setRows(view.horizontalList, similars);
    } else if (state.contains(CatalogItemView::AND_GENRES)) {
        QVariantList genres;
        for (const QString &genre : _model.genres())
            genres.append(genre);
        setRows(view.list, genres);
    } else if (state.contains(CatalogItemView::AND_CAST)) {
        setRows(view.list, rowsOf(_model.castList()));
    } else if (state.contains(CatalogItemView::AND_SEASONS)) {
        setRows(view.list, rowsOf(_model.seasonsList()));
    }
}

// Does nothing without a list or when its model is not a ListItemModel. Equal rows are not set
// again, so a repeated event leaves the user's selection and scroll position alone.
void CatalogItemMediator::setRows(QListView *target, const QVariantList &rows)
{
    auto *model = target ? qobject_cast<ListItemModel *>(target->model()) : nullptr;
    if (!model || sameRows(model->rows(), rows))
        return;
    model->setRows(rows);
}

// --- leading on -----------------------------------------------------------------------------------

void CatalogItemMediator::openListRow()
{
    CatalogItemView &view = screen();
    // selectionChanged is also sent when a selection is cleared, and then there is no row to open.
    const QModelIndexList selected = view.list->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const QVariant row = selected.first().data(ListItemModel::RowRole);
    const QString state = view.currentState();
    // The open tab tells what type a row holds, so these tests must match the choice made in
    // bindLists. A seasons row has no branch and leads nowhere.
    if (state.contains(CatalogItemView::AND_SIMILAR)) {
        const std::shared_ptr<CatalogItemVO> title = titleOf(row);
        if (!title)
            return;
        _model.setSelectedTitle(title);
        _stateModel.moveToView(ViewUtil::CATALOG_DETAILS_VIEW, QVariant::fromValue(title), nullptr, 0, 0,
                               view.postFix);
    } else if (state.contains(CatalogItemView::AND_GENRES)) {
        // A genre row is only text, so a category is made for it with that text as both term and
        // genre: "Drama" gives "Drama" in each.
        auto category = std::make_shared<CategoryVO>();
        category->term = row.toString();
        category->genre = row.toString();
        _stateModel.moveToView(ViewUtil::TITLES_BY_CATEGORY_VIEW, QVariant::fromValue(category), nullptr, 0, 0,
                               view.postFix);
    } else if (state.contains(CatalogItemView::AND_CAST)) {
        const auto link = row.value<std::shared_ptr<LinkItemVO>>();
        if (!link)
            return;
        const std::shared_ptr<PersonVO> person = TransformUtil::transformLinkItemToPerson(*link);
        // The person is selected in the filmography model before the move, so the model already
        // holds it when the next screen opens.
        _filmographyModel.setSelectedPerson(person);
        _stateModel.moveToView(ViewUtil::FILMOGRAPHY_VIEW, QVariant::fromValue(person), nullptr, 0, 0, view.postFix);
    }
}

void CatalogItemMediator::openTile()
{
    CatalogItemView &view = screen();
    const QModelIndexList selected = view.horizontalList->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    if (const std::shared_ptr<CatalogItemVO> title = titleOf(selected.first().data(ListItemModel::RowRole)))
        _stateModel.moveToView(ViewUtil::CATALOG_DETAILS_VIEW, QVariant::fromValue(title), nullptr, 0, 0);
}

// The member pointers let one rule serve both queues: the caller names the flag to read and the
// two edits to choose from. A title whose state is not loaded counts as not queued and is added.
void CatalogItemMediator::addOrRemove(bool TitleStateVO::*queued, void (SelectedTitleModel::*remove)(),
                                      void (SelectedTitleModel::*add)(int))
{
    const std::shared_ptr<CatalogItemVO> &title = _model.catalogItem();
    if (!title)
        return;
    // Queued: out of the queue; otherwise at its end.
    if (title->titleState() && (*title->titleState()).*queued)
        (_model.*remove)();
    else
        (_model.*add)(-1);
}

void CatalogItemMediator::play()
{
    const std::shared_ptr<CatalogItemVO> &title = _model.catalogItem();
    // The movie id is taken from the small box art's address, so without that address there is
    // nothing to launch, and the tap is ignored without an error.
    if (!title || title->boxArtSmall().isEmpty())
        return;
    const QUrl launch = playerLaunchUrl(*title, _configuration.value(Configuration::PlayerHost),
                                        _configuration.value(Configuration::ReturnHost));
    // An invalid address never reaches the opener, because the test stops there. A refusal by the
    // opener ends in the same message, so the user gets one answer for both cases.
    if (!launch.isValid() || !screen().environment().urlOpener.open(launch, {PLAYER_SCHEME})) {
        const QString message = u"This title cannot be played here."_s;
        showError(ServiceFault(u"Player Error"_s, u"Title Not Playable"_s, message), message);
    }
}
