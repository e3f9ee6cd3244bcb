#pragma once

#include "views/bases/ScreenView.h"

#include <QListView>
#include <QString>
#include <QVariant>

class ErrorAlert;
class LoadingBar;
class QLabel;
class QPushButton;
class QueuePositionMenu;
class QVBoxLayout;

// The screen that shows one page of titles: a vertical list of rows in portrait, a list of box-art
// tiles in landscape, the paging line and buttons, a home button, a loading bar, an error box and
// the queue position menu. It holds controls only; its mediator decides what they show and do.
class ListViewBase : public ScreenView
{
    Q_OBJECT

public:
    static inline const QString LANDSCAPE_TABLET = QStringLiteral("landscapeTablet");

    // How horizontalList lays out its tiles.
    struct Arrangement
    {
        QListView::Flow flow;
        bool wrapping;
    };
    // One row of tiles scrolled sideways (phones in landscape).
    static constexpr Arrangement horizontalLayout{QListView::LeftToRight, false};
    // Tiles wrapped into a grid (tablets in landscape).
    static constexpr Arrangement tileLayout{QListView::LeftToRight, true};

    ListViewBase(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);
    ~ListViewBase() override;

    // "portrait" or "landscape" by the window's aspect; "landscapeTablet" when landscape and the
    // device reports a horizontal resolution above 1000 pixels.
    QString getCurrentViewState() const override;

    // Shows rows in target, when the target exists.
    static void setRows(QListView *target, const QVariantList &rows);
    // The selected row of target; null when none or no target.
    static QVariant selectedRow(QListView *target);

    // What the screens that list rows share: a list on the theme's face holding a ListItemModel,
    // the home button of the action bar's navigation area, and "landscapeTablet" for a landscape
    // state of the tablet layout in a window wider than 1000 pixels.
    static void dress(QListView *view);
    static QPushButton *addHomeButton(ScreenView &screen);
    static QString withTablet(const ScreenView &screen, const QString &state);

    // Each list is made the first time a state shows it and kept afterwards.
    QListView *list = nullptr;
    QListView *horizontalList = nullptr;
    QLabel *pagingText = nullptr;
    QPushButton *previousButton = nullptr;
    QPushButton *nextButton = nullptr;
    QPushButton *refreshButton = nullptr;
    QPushButton *homeButton = nullptr;
    LoadingBar *loadingbar = nullptr;
    ErrorAlert *errorContainer = nullptr;
    // Hidden; floats over the screen, outside every layout.
    QueuePositionMenu *queuePositionDialog = nullptr;

protected:
    void applyState(const QString &state) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QListView *makePortraitList();
    QListView *makeHorizontalList();
    void showList(QListView *shown);
    static void arrange(QListView *target, const Arrangement &arrangement);

    QVBoxLayout *_listArea = nullptr;
};
