/*
 * Builds the screen of one title and switches it between states spelled as orientation plus tab
 * suffix. The constructor creates every control once; the three panes (details, vertical list,
 * horizontal list) start hidden and outside the page layout. A tab click goes to selectTab(),
 * which stores the suffix in postFix and passes getCurrentViewState() to setCurrentState().
 * applyState() reads such a string back: it arranges horizontalList, asks paneOf() for the pane
 * and lets showPane() put it into _paneArea. The star menu lies outside the layouts, so
 * placeMenu() positions it by hand on each resize and each time it is shown.
 */
#include "views/CatalogItemView.h"

#include "platform/Device.h"
#include "views/components/BoxArtImage.h"
#include "views/components/ErrorAlert.h"
#include "views/components/ListItemModel.h"
#include "views/components/LoadingBar.h"
#include "views/skins/PlayButtonSkin.h"
#include "views/skins/WhiteButtonBarSkin.h"
#include "views/skins/WhiteButtonSkin.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Maps a tab's caption to the suffix its states carry. setTabs() and selectTab() both look
// captions up here by exact text, so a renamed caption must be changed in this table too.
// "Details" has an empty suffix, which leaves its states as the bare orientation.
const QList<QPair<QString, QString>> &tabPostFixes()
{
    // Built on the first call rather than at program start, so the suffix constants it copies need
    // no particular initialisation order across source files.
    static const QList<QPair<QString, QString>> table = {
            {u"Details"_s, QString()},
            {u"Genres"_s, CatalogItemView::AND_GENRES},
            {u"Similar"_s, CatalogItemView::AND_SIMILAR},
            {u"Cast"_s, CatalogItemView::AND_CAST},
            {u"Seasons"_s, CatalogItemView::AND_SEASONS},
    };
    return table;
}

// Network text, shown as it came, wrapped, never cut.
QLabel *textLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps characters such as "<" or "&" in a synopsis from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    return label;
}

QLabel *heading(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(u"detailsHeading"_s);
    return label;
}

QPushButton *queueButton(QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    new WhiteButtonSkin(button);
    button->setMinimumHeight(34);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Hidden until a caller shows it; a hidden button takes no room in the buttonsHolder column,
    // so the visible ones close up.
    button->hide();
    return button;
}

QToolButton *starButton(QWidget *parent, const QString &name, int stars)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The blank caption stands in for text under the icon; the spoken name below carries the
    // meaning, "1 star" for one and "3 stars" for three.
    button->setText(u" "_s);
    button->setAccessibleName(stars == 1 ? u"1 star"_s : u"%1 stars"_s.arg(stars));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return button;
}

} // namespace

CatalogItemView::CatalogItemView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ScreenView(environment, data, parent)
{
    setTitle(u"Loading"_s);
    setActionBarVisible(true);
    setFocusPolicy(Qt::StrongFocus);
    const int dpi = environment.applicationDPI();

    homeButton = ListViewBase::addHomeButton(*this);

    errorContainer = new ErrorAlert(environment.urlOpener, environment.configuration, content());
    loadingbar = new LoadingBar(dpi, content());

    image = new BoxArtImage(imageSize(dpi), content());

    starsImage = new QToolButton(content());
    starsImage->setObjectName(u"starsImage"_s);
    starsImage->setAccessibleName(u"Rate this title"_s);
    starsImage->setToolTip(u"Rate this title"_s);
    starsImage->setAutoRaise(true);

    seasonsDiscAlert = textLabel(content(), u"seasonsDiscAlert"_s);
    seasonsDiscAlert->setText(u"The discs of a series are rented by season; this title's discs are not offered here."_s);
    seasonsDiscAlert->hide();

    playButton = new QPushButton(content());
    playButton->setObjectName(u"playButton"_s);
    playButton->setAccessibleName(u"Play"_s);
    playButton->setToolTip(u"Play"_s);
    new PlayButtonSkin(playButton);
    playButton->hide();

    buttonsHolder = new QWidget(content());
    buttonsHolder->setObjectName(u"buttonsHolder"_s);
    auto *buttons = new QVBoxLayout(buttonsHolder);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(4);
    discButton = queueButton(buttonsHolder, u"discButton"_s);
    topDiscButton = queueButton(buttonsHolder, u"topDiscButton"_s);
    instantButton = queueButton(buttonsHolder, u"instantButton"_s);
    topInstantButton = queueButton(buttonsHolder, u"topInstantButton"_s);
    for (QPushButton *button : {discButton, topDiscButton, instantButton, topInstantButton})
        buttons->addWidget(button);

    auto *starsRow = new QHBoxLayout;
    starsRow->setContentsMargins(0, 0, 0, 0);
    starsRow->addWidget(starsImage);
    starsRow->addStretch(1);
    starsRow->addWidget(playButton);

    // The column beside the box art; buttonsHolder is its second element in portrait.
    auto *column = new QWidget(content());
    column->setObjectName(u"contentHolder"_s);
    contentHolder = new QVBoxLayout(column);
    contentHolder->setContentsMargins(0, 0, 0, 0);
    contentHolder->setSpacing(6);
    contentHolder->addLayout(starsRow);
    contentHolder->addWidget(buttonsHolder);
    contentHolder->addWidget(seasonsDiscAlert);
    contentHolder->addStretch(1);

    auto *top = new QWidget(content());
    top->setObjectName(u"topContentHolder"_s);
    topContentHolder = new QHBoxLayout(top);
    topContentHolder->setContentsMargins(8, 8, 8, 8);
    topContentHolder->setSpacing(10);
    topContentHolder->addWidget(image, 0, Qt::AlignTop);
    topContentHolder->addWidget(column, 1);

    buttonBar = new QWidget(content());
    buttonBar->setObjectName(u"buttonBar"_s);
    new WhiteButtonBarSkin(buttonBar, dpi);
    _tabGroup = new QButtonGroup(this);
    _tabGroup->setExclusive(true);
    // buttonClicked fires for user clicks and not for setChecked(), so selectTab() can check a tab
    // without calling itself again.
    connect(_tabGroup, &QButtonGroup::buttonClicked, this, [this](QAbstractButton *tab) { selectTab(tab->text()); });

    detailsView = new QScrollArea(content());
    detailsView->setObjectName(u"detailsView"_s);
    detailsView->setWidgetResizable(true);
    detailsView->setFrameShape(QFrame::NoFrame);
    detailsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // makeDetailsPane() returns a widget without a parent; setWidget() hands its ownership to the
    // scroll area.
    detailsView->setWidget(makeDetailsPane());
    list = makeList(u"list"_s);
    list->setFlow(QListView::TopToBottom);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalList = makeList(u"horizontalList"_s);
    horizontalList->setResizeMode(QListView::Adjust);

    // Stays empty until showPane() inserts a pane. Its stretch of 1 in the page gives the pane all
    // the height the parts above leave over.
    _paneArea = new QVBoxLayout;
    _paneArea->setContentsMargins(0, 0, 0, 0);
    auto *page = new QVBoxLayout(content());
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(errorContainer);
    page->addWidget(loadingbar);
    page->addWidget(top);
    page->addWidget(buttonBar);
    page->addLayout(_paneArea, 1);
    for (QWidget *pane : {static_cast<QWidget *>(detailsView), static_cast<QWidget *>(list),
                          static_cast<QWidget *>(horizontalList)})
        pane->hide();

    menuGroup = new QWidget(this);
    menuGroup->setObjectName(u"menuGroup"_s);
    menuGroup->setAttribute(Qt::WA_StyledBackground);
    auto *stars = new QHBoxLayout(menuGroup);
    stars->setContentsMargins(6, 6, 6, 6);
    stars->setSpacing(2);
    oneStarButton = starButton(menuGroup, u"oneStarButton"_s, 1);
    twoStarButton = starButton(menuGroup, u"twoStarButton"_s, 2);
    threeStarButton = starButton(menuGroup, u"threeStarButton"_s, 3);
    fourStarButton = starButton(menuGroup, u"fourStarButton"_s, 4);
    fiveStarButton = starButton(menuGroup, u"fiveStarButton"_s, 5);
    // starButtons() reads the five members, so they must all be assigned before this loop.
    for (QToolButton *star : starButtons())
        stars->addWidget(star);
    menuGroup->hide();
    // Lets eventFilter() see the menu's Show event, so whoever shows the menu gets it placed
    // without calling placeMenu().
    menuGroup->installEventFilter(this);
}

CatalogItemView::~CatalogItemView() = default;

QWidget *CatalogItemView::makeDetailsPane()
{
    auto *pane = new QWidget;
    pane->setObjectName(u"detailsPane"_s);
    pane->setAttribute(Qt::WA_StyledBackground);
    detailsText = textLabel(pane, u"detailsText"_s);
    castText = textLabel(pane, u"castText"_s);
    directorText = textLabel(pane, u"directorText"_s);
    synopsisText = textLabel(pane, u"synopsisText"_s);
    auto *column = new QVBoxLayout(pane);
    column->setContentsMargins(10, 8, 10, 10);
    column->setSpacing(4);
    column->addWidget(detailsText);
    column->addSpacing(6);
    column->addWidget(heading(pane, u"Cast"_s));
    column->addWidget(castText);
    column->addSpacing(6);
    column->addWidget(heading(pane, u"Directors"_s));
    column->addWidget(directorText);
    column->addSpacing(6);
    column->addWidget(heading(pane, u"Synopsis"_s));
    column->addWidget(synopsisText);
    column->addStretch(1);
    return pane;
}

QListView *CatalogItemView::makeList(const QString &name)
{
    auto *view = new QListView(content());
    view->setObjectName(name);
    ListViewBase::dress(view);
    return view;
}

QSize CatalogItemView::imageSize(int densityClass)
{
    // Each density draws a picture the service has at that width or larger: sharp, never blown up.
    const int width = densityClass >= 320 ? 220 : densityClass >= 240 ? 150 : 110;
    // Keeps the 110 by 150 proportion in whole pixels: 110 gives 150, 150 gives 204 and 220 gives
    // 300. The multiplication has to come first, since 150 / 110 alone is 1 in integer arithmetic.
    return {width, width * 150 / 110};
}

// Ordered from one star to five, so the button at index i stands for i + 1 stars.
QList<QToolButton *> CatalogItemView::starButtons() const
{
    return {oneStarButton, twoStarButton, threeStarButton, fourStarButton, fiveStarButton};
}

// The orientation must come first and the suffix last: paneOf(), arrangementOf() and applyState()
// test how the string starts. A tablet in landscape on the similar tab gives
// "landscapeTabletAndSimilar".
QString CatalogItemView::getCurrentViewState() const
{
    return ListViewBase::withTablet(*this, ScreenView::getCurrentViewState()) + postFix;
}

// Replaces the whole bar. The old buttons are deleted at once, so pointers obtained earlier from
// tabButton() are dead afterwards. postFix is left as it is, even when no new tab matches it; then
// no tab is checked.
void CatalogItemView::setTabs(const QStringList &tabs)
{
    for (QAbstractButton *tab : _tabGroup->buttons()) {
        _tabGroup->removeButton(tab);
        delete tab;
    }
    for (const QString &text : tabs) {
        auto *tab = new QPushButton(text, buttonBar);
        tab->setObjectName(u"tab"_s + text);
        tab->setCheckable(true);
        tab->setMinimumHeight(32);
        _tabGroup->addButton(tab);
        const auto known = std::find_if(tabPostFixes().cbegin(), tabPostFixes().cend(),
                                        [&](const auto &row) { return row.first == text; });
        // A caption that is not in the table is never checked here, though its button is still
        // added.
        tab->setChecked(known != tabPostFixes().cend() && known->second == postFix);
        // A child added to a parent that is already on screen stays invisible until it is shown
        // explicitly.
        tab->show();
    }
}

QStringList CatalogItemView::tabs() const
{
    QStringList texts;
    for (QAbstractButton *tab : _tabGroup->buttons())
        texts << tab->text();
    return texts;
}

// Returns the first tab with exactly this text, or null when the bar has none.
QPushButton *CatalogItemView::tabButton(const QString &text) const
{
    for (QAbstractButton *tab : _tabGroup->buttons()) {
        if (tab->text() == text)
            return qobject_cast<QPushButton *>(tab);
    }
    return nullptr;
}

void CatalogItemView::selectTab(const QString &text)
{
    const auto known = std::find_if(tabPostFixes().cbegin(), tabPostFixes().cend(),
                                    [&](const auto &row) { return row.first == text; });
    if (known == tabPostFixes().cend())
        return;
    postFix = known->second;
    // After a click the tab is checked already; this line serves calls from code, and the
    // exclusive group then unchecks the previous tab. The state changes even when the bar has no
    // such tab, as long as the table knows the caption.
    if (QPushButton *tab = tabButton(text))
        tab->setChecked(true);
    setCurrentState(getCurrentViewState());
}

// Compares whole strings, so any suffix makes it false: "portrait" is a details state,
// "portraitAndCast" is not.
bool CatalogItemView::isDetailsState(const QString &state)
{
    return state == PORTRAIT || state == LANDSCAPE || state == LANDSCAPE_TABLET;
}

// Similar titles use horizontalList in landscape, tablets included, because "landscapeTablet" also
// starts with "landscape". "portraitAndSimilar" and every state of the other suffixed tabs fall
// through to the vertical list.
QWidget *CatalogItemView::paneOf(const QString &state) const
{
    if (isDetailsState(state))
        return detailsView;
    if (state.contains(AND_SIMILAR) && state.startsWith(LANDSCAPE))
        return horizontalList;
    return list;
}

ListViewBase::Arrangement CatalogItemView::arrangementOf(const QString &state)
{
    return state.startsWith(LANDSCAPE_TABLET) ? tileLayout : horizontalLayout;
}

void CatalogItemView::applyState(const QString &state)
{
    const ListViewBase::Arrangement arrangement = arrangementOf(state);
    horizontalList->setFlow(arrangement.flow);
    horizontalList->setWrapping(arrangement.wrapping);
    // A wrapping list grows downwards and needs only the vertical bar; a single row runs sideways
    // and needs only the horizontal one.
    horizontalList->setHorizontalScrollBarPolicy(arrangement.wrapping ? Qt::ScrollBarAlwaysOff
                                                                      : Qt::ScrollBarAsNeeded);
    horizontalList->setVerticalScrollBarPolicy(arrangement.wrapping ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    showPane(paneOf(state));
    // A tablet in landscape keeps its menu beside the screens: the home button takes no room.
    homeButton->setVisible(!state.startsWith(LANDSCAPE_TABLET));
}

// Leaves exactly one pane in _paneArea. The others are taken out of the layout and hidden but
// remain children of content(), so their contents survive until they are shown again.
void CatalogItemView::showPane(QWidget *pane)
{
    for (QWidget *other : {static_cast<QWidget *>(detailsView), static_cast<QWidget *>(list),
                           static_cast<QWidget *>(horizontalList)}) {
        if (other == pane)
            continue;
        _paneArea->removeWidget(other);
        other->hide();
    }
    // A pane that is already in the layout is not inserted twice when two states in a row share
    // it.
    if (_paneArea->indexOf(pane) < 0)
        _paneArea->insertWidget(0, pane);
    pane->show();
    menuGroup->raise();
}

void CatalogItemView::resizeEvent(QResizeEvent *event)
{
    ScreenView::resizeEvent(event);
    placeMenu();
}

bool CatalogItemView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == menuGroup && event->type() == QEvent::Show)
        placeMenu();
    // The event is only observed; passing it on lets the menu be shown as usual.
    return ScreenView::eventFilter(watched, event);
}

// Takes at least 360 pixels but leaves 8 free on either side. On a screen 320 wide the menu is 304
// wide and starts at 8; on one 800 wide with a hint of 300 it is 360 wide and starts at the stars'
// left edge, at most at 432. The stars' position is mapped into this widget because the menu is
// its direct child.
void CatalogItemView::placeMenu()
{
    // Under the stars, as wide as the screen allows.
    const int width = std::min(this->width() - 16, std::max(360, menuGroup->sizeHint().width()));
    menuGroup->resize(width, menuGroup->sizeHint().height());
    const QPoint below = starsImage->mapTo(this, QPoint(0, starsImage->height()));
    const int left = std::clamp(below.x(), 8, std::max(8, this->width() - width - 8));
    menuGroup->move(left, below.y() + 4);
    menuGroup->raise();
}
