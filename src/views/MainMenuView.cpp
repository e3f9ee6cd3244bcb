/*
 * Builds a grid of section tiles above a fixed-height strip, with a menu that overlaps the bottom
 * edge. The tiles are made once and live as long as the view; a change of state replaces only the
 * grid that arranges them. The menu belongs to no layout, so an event filter on the content area
 * puts it back in place after each resize. Clicks are not handled here: the public button pointers
 * are there for other code to connect.
 */
#include "views/MainMenuView.h"

#include "platform/Configuration.h"
#include "platform/UrlOpener.h"
#include "views/components/ErrorAlert.h"
#include "views/skins/DarkMenuButtonSkinLarge.h"
#include "views/skins/MenuSkin.h"
#include "views/skins/Theme.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int IconSize = 48;
constexpr int AdHeight = 50;
constexpr int MenuButtonHeight = 44;

} // namespace

// Members are initialised in the order the header declares them, whatever the order here.
// buttonsGroup must stay declared ahead of the section buttons, and menuGroup ahead of its two
// buttons, because each is used as their parent.
MainMenuView::MainMenuView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent)
    : ScreenView(environment, data, parent),
      buttonsGroup(new QWidget(content())),
      searchButton(makeSection(u"searchButton"_s, tr("Search"), u"mainSearchIcon"_s)),
      instantQueueButton(makeSection(u"instantQueueButton"_s, tr("Instant Queue"), u"instantQueueIcon"_s)),
      discQueueButton(makeSection(u"discQueueButton"_s, tr("Disc Queue"), u"discQueueIcon"_s)),
      atHomeButton(makeSection(u"atHomeButton"_s, tr("At Home"), u"atHomeIcon"_s)),
      recommendationButton(makeSection(u"recommendationButton"_s, tr("Recommended"), u"recommendationsIcon"_s)),
      shippedButton(makeSection(u"shippedButton"_s, tr("Shipped"), u"shippedIcon"_s)),
      watchedButton(makeSection(u"watchedButton"_s, tr("Watched"), u"watchedIcon"_s)),
      returnedButton(makeSection(u"returnedButton"_s, tr("Returned"), u"returnedIcon"_s)),
      browseButton(makeSection(u"browseButton"_s, tr("Browse"), u"browseIcon"_s)),
      unavailableDiscQueueButton(makeSection(u"unavailableDiscQueueButton"_s, tr("Saved Discs"), u"saveDiscIcon"_s)),
      unavailableInstantQueueButton(
              makeSection(u"unavailableInstantQueueButton"_s, tr("Saved Instant"), u"saveInstantIcon"_s)),
      personButton(makeSection(u"personButton"_s, tr("People"), u"personIcon"_s)),
      menuGroup(new QWidget(content())),
      creditsButton(new QPushButton(tr("Credits"), menuGroup)),
      logoutButton(new QPushButton(tr("Log Out"), menuGroup)),
      adHolder(new QWidget(content())),
      errorContainer(new ErrorAlert(environment.urlOpener, environment.configuration, content()))
{
    setObjectName(u"mainMenuView"_s);
    setTitle(tr("Vandry"));
    setActionBarVisible(true);
    const qreal scale = Theme::densityScale(environment.applicationDPI());

    buttonsGroup->setObjectName(u"buttonsGroup"_s);

    adHolder->setObjectName(u"adHolder"_s);
    adHolder->setAttribute(Qt::WA_StyledBackground);
    adHolder->setFixedHeight(qRound(AdHeight * scale));

    auto *column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(errorContainer);
    // The only stretch in the column, so the grid takes all the height that the alert and the
    // fixed ad holder leave.
    column->addWidget(buttonsGroup, 1);
    column->addWidget(adHolder);

    menuGroup->setObjectName(u"menuGroup"_s);
    new MenuSkin(menuGroup);
    creditsButton->setObjectName(u"creditsButton"_s);
    logoutButton->setObjectName(u"logoutButton"_s);
    auto *menuRow = new QHBoxLayout(menuGroup);
    menuRow->setContentsMargins(8, 8, 8, 8);
    for (QPushButton *button : {creditsButton, logoutButton}) {
        new DarkMenuButtonSkinLarge(button);
        button->setMinimumHeight(qRound(MenuButtonHeight * scale));
        menuRow->addWidget(button);
    }
    menuGroup->hide();
    // The menu is not in the column, so no layout would move it when the content area changes
    // size; eventFilter() does that instead.
    content()->installEventFilter(this);

    // Gives the tiles a grid before any state is applied; applyState() replaces it later.
    layOutGrid(PortraitColumns);
}

// This list alone decides where a tile stands, since layOutGrid() numbers the tiles by their index
// in it. A new section must be added here as well as made in the constructor.
QList<QToolButton *> MainMenuView::sectionButtons() const
{
    return {searchButton,         instantQueueButton, discQueueButton,
            atHomeButton,         recommendationButton, shippedButton,
            watchedButton,        returnedButton,     browseButton,
            unavailableDiscQueueButton, unavailableInstantQueueButton, personButton};
}

// Runs from the constructor's initialiser list, so it may use only the base class and
// buttonsGroup; the members declared later are not set yet.
QToolButton *MainMenuView::makeSection(const QString &name, const QString &caption, const QString &picture)
{
    auto *button = new QToolButton(buttonsGroup); // made before the buttons
    button->setObjectName(name);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Equal tiles: a long caption must not widen its column.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    button->setFocusPolicy(Qt::StrongFocus);

    const int densityClass = environment().applicationDPI();
    // One vector picture serves every density: drawn at the density's size, sharp on this screen.
    button->setIcon(QIcon(Theme::densityPixmap(Theme::picturePath(u"icons/"_s + picture), densityClass,
                                               qApp->devicePixelRatio())));
    button->setIconSize(QSize(IconSize, IconSize) * Theme::densityScale(densityClass));
    return button;
}

// Any state other than LANDSCAPE gets the portrait columns.
void MainMenuView::applyState(const QString &state)
{
    layOutGrid(state == LANDSCAPE ? LandscapeColumns : PortraitColumns);
}

// Fills the grid row by row from the index. returnedButton has index 7: with 3 columns it goes to
// row 7 / 3 = 2, column 7 % 3 = 1; with 6 columns to row 1, column 1. columns must not be zero.
// Deleting a layout leaves its widgets alive, so the same tiles move over with their state and
// connections, and the first call merely deletes null. The old grid has to go first, because a
// widget that already has a layout does not accept another.
void MainMenuView::layOutGrid(int columns)
{
    // A fresh grid: an old one keeps the column count and stretches of the other state.
    delete _grid;
    _grid = new QGridLayout(buttonsGroup);
    // Edge to edge, tile against tile: the tiles' borders draw the lines between them.
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setSpacing(0);
    const QList<QToolButton *> buttons = sectionButtons();
    for (int i = 0; i < buttons.size(); ++i)
        _grid->addWidget(buttons.at(i), i / columns, i % columns);
    for (int c = 0; c < columns; ++c)
        _grid->setColumnStretch(c, 1);
    // Must follow the adding of the tiles, as rowCount() grows with them: twelve tiles make 4 rows
    // of 3 or 2 rows of 6.
    for (int r = 0; r < _grid->rowCount(); ++r)
        _grid->setRowStretch(r, 1);
}

bool MainMenuView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == content() && event->type() == QEvent::Resize)
        placeMenu();
    // The resize is only observed: the base class still decides whether the event goes on to the
    // content area.
    return ScreenView::eventFilter(watched, event);
}

void MainMenuView::placeMenu()
{
    // The menu has to cover the ad holder completely. At scale 1 it asks for at least 8 + 44 + 8 =
    // 60 pixels against the holder's 50; the margins do not scale, so at scale 3 that sum is 148
    // and the holder's 150 can win.
    const int height = std::max(menuGroup->sizeHint().height(), adHolder->height());
    menuGroup->setGeometry(0, content()->height() - height, content()->width(), height);
    // Keeps the menu above its siblings, the ad holder among them, where the two overlap.
    menuGroup->raise();
}
