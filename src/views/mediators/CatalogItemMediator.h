#pragma once

#include "framework/Mediator.h"
#include "platform/HardwareKeys.h"

#include <QList>
#include <QMetaObject>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <QVariantList>

class ApplicationStateModel;
class CatalogItemView;
class CatalogItemVO;
class CloseAlertEvent;
class Configuration;
class FilmographyModel;
class Injector;
class ModelUpdateEvent;
class QListView;
class QStyledItemDelegate;
class SelectedTitleModel;
class ServiceFault;
class SystemErrorEvent;
class TitleStateVO;

// The logic of the title details screen: selects the screen's title into the selected title model
// and has it loaded, fills the screen from the model, drives the rating menu, the queue and play
// buttons and the series notice, binds the tab lists to the screen's state, leads from a row to
// the next screen, and sends the screen's analytics. Everything shown comes from the model.
class CatalogItemMediator : public Mediator
{
    Q_OBJECT

public:
    static inline const QString ZERO_STARS_SOURCE = QStringLiteral("stars/zerostars");
    static inline const QString ONE_STARS_SOURCE = QStringLiteral("stars/onestars");
    static inline const QString TWO_STARS_SOURCE = QStringLiteral("stars/twostars");
    static inline const QString THREE_STARS_SOURCE = QStringLiteral("stars/threestars");
    static inline const QString FOUR_STARS_SOURCE = QStringLiteral("stars/fourstars");
    static inline const QString FIVE_STARS_SOURCE = QStringLiteral("stars/fivestars");
    static inline const QString AVG_RATING = QStringLiteral("Avg Rating");
    static inline const QString BEST_GUESS = QStringLiteral("Best Guess");
    // The longer side of the screen from which landscape puts the buttons into the top row.
    static constexpr int WIDE_SCREEN = 695;

    // The star a rating picks: the smallest k from 1 to 5 with rating <= k; 0 for none or NaN,
    // -1 for a rating above 5.
    static int starOf(double rating);
    // The four lines of the details text.
    static QString detailsTextOf(const std::shared_ptr<CatalogItemVO> &title);
    // The player's launch address for the title; invalid when the title has no box art whose
    // file name is a number. No character of the title's id can add or change a parameter.
    static QUrl playerLaunchUrl(const CatalogItemVO &title, const QString &playerHost, const QString &returnHost);
    // The box art that is sharp at the density's drawn size.
    static QString largeBoxArtFor(const CatalogItemVO &title, int densityClass);

    // Shown in a similar title's row, and in its tile, until its box art has loaded.
    QPixmap placeholderSmall;
    QPixmap placeholder;

    CatalogItemMediator(CatalogItemView &view, Injector &injector);
    ~CatalogItemMediator() override;

protected:
    void onRegister() override;
    void onRemove() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CatalogItemView &screen() const;
    // Every bus notice the screen follows, with its handler.
    template<class Apply>
    void eachBusListener(Apply &&apply);
    bool hasView() const { return Mediator::view() != nullptr; }

    void fillScreen();
    void setStarButtons();
    void applyTitleState();
    void placeButtonsGroup();
    void handleViewState();
    void releasePanes();
    void bindLists();
    void setLoadingLook();
    void toggleMenu();
    void closeMenu();
    bool menuOpen() const;
    void openListRow();
    void openTile();
    void addOrRemove(bool TitleStateVO::*queued, void (SelectedTitleModel::*remove)(),
                     void (SelectedTitleModel::*add)(int));
    void play();
    void showError(const ServiceFault &fault, const QString &message);

    void onTitleModelChange(const ModelUpdateEvent &event);
    void onTitleStateModelChange(const ModelUpdateEvent &event);
    void onTitleStateDirty(const ModelUpdateEvent &event);
    void onSimilarsChange(const ModelUpdateEvent &event);
    void onRatingChange(const ModelUpdateEvent &event);
    void onLoadingChange(const ModelUpdateEvent &event);
    void onTitleError(const SystemErrorEvent &event);
    void onQueueError(const SystemErrorEvent &event);
    void onErrorClose(const CloseAlertEvent &event);
    bool onKey(HardwareKeys::Key key, HardwareKeys::Phase phase);

    void setRows(QListView *target, const QVariantList &rows);
    void setForm(QListView *target, QStyledItemDelegate *form);

    SelectedTitleModel &_model;
    ApplicationStateModel &_stateModel;
    FilmographyModel &_filmographyModel;
    HardwareKeys &_hardwareKeys;
    const Configuration &_configuration;
    CatalogItemView *_view;

    QPixmap _yellowStar;
    QPixmap _greyStar;
    QPointer<QStyledItemDelegate> _iconRow;
    QPointer<QStyledItemDelegate> _tile;
    QPointer<QStyledItemDelegate> _textRow;
    QList<QMetaObject::Connection> _viewConnections;
    QList<QMetaObject::Connection> _paneConnections;
    QList<QPointer<QWidget>> _touchWatched;
};
