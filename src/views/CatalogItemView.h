#pragma once

#include "views/bases/ListViewBase.h"
#include "views/bases/ScreenView.h"

#include <QStringList>

class BoxArtImage;
class ErrorAlert;
class LoadingBar;
class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// The screen of one title: box art, details, cast, directors and synopsis, the title's genres,
// cast and similar titles under tabs, a rating menu of five stars, the queue and play buttons, a
// series notice, a loading bar and an error box. It holds controls only; its own logic is its
// view state: the orientation ("portrait", "landscape", "landscapeTablet") followed by the tab
// part, postFix ("", "AndGenres", "AndSimilar", "AndCast", "AndSeasons").
class CatalogItemView : public ScreenView
{
    Q_OBJECT

public:
    static inline const QString LANDSCAPE_TABLET = ListViewBase::LANDSCAPE_TABLET;
    static inline const QString AND_SIMILAR = QStringLiteral("AndSimilar");
    static inline const QString AND_GENRES = QStringLiteral("AndGenres");
    static inline const QString AND_CAST = QStringLiteral("AndCast");
    static inline const QString AND_SEASONS = QStringLiteral("AndSeasons");

    static constexpr ListViewBase::Arrangement horizontalLayout = ListViewBase::horizontalLayout;
    static constexpr ListViewBase::Arrangement tileLayout = ListViewBase::tileLayout;

    CatalogItemView(const ViewEnvironment &environment, const QVariant &data, QWidget *parent = nullptr);
    ~CatalogItemView() override;

    // The orientation, "Tablet" for a landscape screen reporting more than 1000 pixels across,
    // then postFix. A tablet held upright is "portrait".
    QString getCurrentViewState() const override;

    // The tab bar's items; the one of postFix is selected.
    void setTabs(const QStringList &tabs);
    QStringList tabs() const;
    // A tab's tap: its text decides postFix and the state follows. Unknown texts change nothing.
    void selectTab(const QString &text);
    QPushButton *tabButton(const QString &text) const;

    // The pane each state puts first, and the arrangement of horizontalList.
    static bool isDetailsState(const QString &state);
    QWidget *paneOf(const QString &state) const;
    static ListViewBase::Arrangement arrangementOf(const QString &state);

    QString postFix;

    QPushButton *homeButton = nullptr;
    BoxArtImage *image = nullptr;
    QLabel *detailsText = nullptr;
    QLabel *castText = nullptr;
    QLabel *directorText = nullptr;
    QLabel *synopsisText = nullptr;
    QToolButton *starsImage = nullptr;
    // Floats over the screen, outside every layout.
    QWidget *menuGroup = nullptr;
    QToolButton *oneStarButton = nullptr;
    QToolButton *twoStarButton = nullptr;
    QToolButton *threeStarButton = nullptr;
    QToolButton *fourStarButton = nullptr;
    QToolButton *fiveStarButton = nullptr;
    QPushButton *discButton = nullptr;
    QPushButton *topDiscButton = nullptr;
    QPushButton *instantButton = nullptr;
    QPushButton *topInstantButton = nullptr;
    QPushButton *playButton = nullptr;
    QLabel *seasonsDiscAlert = nullptr;
    QWidget *buttonsHolder = nullptr;
    QHBoxLayout *topContentHolder = nullptr;
    QVBoxLayout *contentHolder = nullptr;
    QScrollArea *detailsView = nullptr;
    QListView *list = nullptr;
    QListView *horizontalList = nullptr;
    QWidget *buttonBar = nullptr;
    LoadingBar *loadingbar = nullptr;
    ErrorAlert *errorContainer = nullptr;

    QList<QToolButton *> starButtons() const;
    // The box art's size on this screen's density.
    static QSize imageSize(int densityClass);

protected:
    void applyState(const QString &state) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeDetailsPane();
    QListView *makeList(const QString &name);
    void showPane(QWidget *pane);
    void placeMenu();

    QVBoxLayout *_paneArea = nullptr;
    QButtonGroup *_tabGroup = nullptr;
};
