#pragma once

#include "framework/Mediator.h"
#include "utils/LabelUtil.h"

#include <QList>
#include <QMetaObject>
#include <QPair>
#include <QPixmap>
#include <QPointer>

class ApplicationStateModel;
class CloseAlertEvent;
class IListModel;
class Injector;
class ListViewBase;
class QLabel;
class QListView;
class QPushButton;
class QStyledItemDelegate;
class SystemErrorEvent;

// The logic of a list screen: binds one paged list model to one ListViewBase. It binds the page to
// the list of the current orientation with that orientation's renderer, writes the paging line,
// enables the paging buttons, shows the loading bar and errors, tracks page views and paging, opens
// a title in the details screen and keeps the lists' scroll positions across a visit to another
// screen. A derived mediator supplies the model and the screen, sets category and adds its own bus
// listeners before calling onRegister() of this class.
class ListMediatorBase : public Mediator
{
    Q_OBJECT

public:
    // Shown in a portrait row, and in a landscape tile, until its box art has loaded.
    QPixmap placeholderSmall;
    QPixmap placeholder;

    // The paging line ("Showing 1 to 25 of 40", or empty when no row is shown) and the paging
    // buttons of the list's page: none while it loads.
    static void showPaging(const IListModel &list, QLabel &text, QPushButton &previous, QPushButton &next,
                           QPushButton &refresh, const QString &empty);

protected:
    explicit ListMediatorBase(Injector &injector);

    virtual IListModel &model() const = 0;
    // Hides Mediator::view(): the screen is always a list screen here. Only while registered.
    virtual ListViewBase &view() const = 0;
    virtual LabelFunction verticalMessageLabelFunction() const;
    // Nothing shows it: the tiles carry box art only.
    virtual LabelFunction horizontalMessageLabelFunction() const;

    void onRegister() override;
    void onRemove() override;

    virtual void setMenuButtonsStatus();
    virtual void handlerLoader();
    virtual void handleViewState();
    virtual void setRenderers();
    virtual QStyledItemDelegate *createPortraitRenderer();
    virtual QStyledItemDelegate *createLandscapeRenderer();
    virtual void addListHandler();
    virtual void removeListHandlers();
    virtual void setData();
    virtual void setScrollPosition();
    // Horizontal (of horizontalList), then vertical (of list); 0 for a list not made yet.
    QPair<double, double> storeScrollPosition() const;
    virtual void onList_ChangeHandler();
    virtual void onHorizontalList_ChangeHandler();

    // The derived mediators' handlers of their model's page and loading notices. The paging line
    // follows the loading notices too, so a failed first fetch leaves the refresh button usable.
    void onModelChange();
    void onModelLoadingChange();
    // The derived mediators' handler of their own error event.
    void showError(const SystemErrorEvent &event);
    void setScrollPositionOnNextFrame();
    // The screen is still there: false during a removal caused by its destruction.
    bool hasView() const { return Mediator::view() != nullptr; }

    ApplicationStateModel &stateModel;
    QString category;
    double verticalScrollPosition = 0;
    double horizontalScrollPosition = 0;

private:
    void _onView_StateChangeHandler();
    void _onPreviousButton_ClickHandler();
    void _onNextButton_ClickHandler();
    void _onRefreshButton_ClickHandler();
    void _onHomeButton_ClickHandler();
    void _onHoriztonalList_DoubleClickHandler();
    void _onErrorContainer_CloseHandler(const CloseAlertEvent &event);
    void _onSystem_ErrorHandler(const SystemErrorEvent &event);

    // A tap while the model loads does nothing; otherwise the held positions go back to 0 and the
    // event carries the index the model holds right after the call.
    void page(void (IListModel::*operation)(), const QString &action, const QString &label);
    void openSelected(QListView *list);

    QPointer<QStyledItemDelegate> _portraitItemRenderer;
    QPointer<QStyledItemDelegate> _landscapeItemRenderer;
    QList<QMetaObject::Connection> _viewConnections;
    QList<QMetaObject::Connection> _listConnections;
};
