/*
 * Adds queue editing to the paged list screen. A tap on a portrait row's handle opens the position
 * menu through showDialog(); the chosen action comes back as a menu event, is checked by
 * editablePosition(), and leaves on the bus as a move or removal request. The lists are disabled
 * before the request and enabled again by the page notice or the error handler, so each path that
 * ends an edit must reach one of these. The flag _iconClicked ties the handle, the menu and the
 * selection handler together, keeping a handle tap from opening the details screen.
 */
#include "views/mediators/ListQueueMediatorBase.h"

#include "events/ModelUpdateEvent.h"
#include "events/MoveTitleEvent.h"
#include "events/SetDataEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/EventDispatcher.h"
#include "models/QueueModelBase.h"
#include "platform/TouchInteractionFilter.h"
#include "views/bases/ListViewBase.h"
#include "views/components/ErrorAlert.h"
#include "views/components/QueuePositionMenu.h"
#include "views/renderers/MoveQueuePositionIconItemRenderer.h"
#include "views/skins/QueuePositionIcon.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/ServiceFault.h"

#include <QListView>

#include <algorithm>

using namespace Qt::StringLiterals;

ListQueueMediatorBase::ListQueueMediatorBase(ListViewBase &view, QueueModelBase &model, Names names,
                                             Injector &injector)
    : ListMediatorBase(injector), viewInjected(view), queueModel(model), _names(std::move(names))
{
}

IListModel &ListQueueMediatorBase::model() const
{
    return queueModel;
}

void ListQueueMediatorBase::onRegister()
{
    // Set before the base class registers, which sends the page view under this category.
    category = _names.category;
    // The bus listeners go in before the base registration because that may ask the model for
    // data, and notices sent inside that call would otherwise be missed.
    bus().addEventListener(_names.errorType, this, &ListQueueMediatorBase::_onSystem_ErrorHandler);
    bus().addEventListener(_names.changeType, this, &ListQueueMediatorBase::_onModel_ChangeHandler);
    bus().addEventListener(_names.loadingType, this, &ListQueueMediatorBase::_onModel_LoadingChangeHandler);
    bus().addEventListener(_names.dirtyType, this, &ListQueueMediatorBase::_onModel_DirtyHandler);

    ListMediatorBase::onRegister();

    QueuePositionMenu *menu = view().queuePositionDialog;
    menu->addEventListener(MoveTitleEvent::MOVE_DOWN_ONE, this, &ListQueueMediatorBase::onMoveDownOne);
    menu->addEventListener(MoveTitleEvent::MOVE_TO_BOTTOM, this, &ListQueueMediatorBase::onMoveToBottom);
    menu->addEventListener(MoveTitleEvent::MOVE_TO_TOP, this, &ListQueueMediatorBase::onMoveToTop);
    menu->addEventListener(MoveTitleEvent::MOVE_UP_ONE, this, &ListQueueMediatorBase::onMoveUpOne);
    menu->addEventListener(MoveTitleEvent::REMOVE_FROM_QUEUE, this, &ListQueueMediatorBase::onRemoveFromQueue);
    menu->addEventListener(MoveTitleEvent::HIDE_DIALOG, this, &ListQueueMediatorBase::onHideDialog);
    // Kept as a pointer so that onRemove() can drop the key handler without going through the
    // screen, which may be gone by then.
    _hardwareKeys = &view().environment().hardwareKeys;
    _hardwareKeys->addScreenHandler(
            this, [this](HardwareKeys::Key key, HardwareKeys::Phase phase) { return onKey(key, phase); });
    // A second connection to the signal the base class already uses. Qt calls slots in the order
    // they were connected, so the lists are rebound first and the menu, placed for the old layout,
    // is hidden afterwards.
    _stateConnection = connect(&view(), &ScreenView::currentStateChanged, this, &ListQueueMediatorBase::hideDialog);
}

void ListQueueMediatorBase::onRemove()
{
    // The base class calls removeListHandlers() virtually, which also ends the portrait
    // connections made here.
    ListMediatorBase::onRemove();

    disconnect(_stateConnection);
    _hardwareKeys->removeHandlers(this);
    if (hasView())
        view().queuePositionDialog->removeAllEventListeners(this);

    // Each pair of type and handler must match one added in onRegister(); the names are const, so
    // the types cannot drift apart.
    bus().removeEventListener(_names.errorType, this, &ListQueueMediatorBase::_onSystem_ErrorHandler);
    bus().removeEventListener(_names.changeType, this, &ListQueueMediatorBase::_onModel_ChangeHandler);
    bus().removeEventListener(_names.loadingType, this, &ListQueueMediatorBase::_onModel_LoadingChangeHandler);
    bus().removeEventListener(_names.dirtyType, this, &ListQueueMediatorBase::_onModel_DirtyHandler);
}

QStyledItemDelegate *ListQueueMediatorBase::createPortraitRenderer()
{
    const int dpi = view().environment().applicationDPI();
    auto *renderer = new MoveQueuePositionIconItemRenderer(dpi, this);
    renderer->setIconField(u"boxArtSmall"_s);
    renderer->setIconSize(64, 90);
    renderer->setDecorator([](QPainter &painter, const QRect &rect, int) { QueuePositionIcon::paint(painter, rect); },
                           QueuePositionIcon::size(dpi));
    renderer->setMessageFunction(verticalMessageLabelFunction());
    // The base class keeps this renderer only as a plain delegate; the typed pointer is what
    // addListHandler() needs to reach the showDialog signal.
    _queueRenderer = renderer;
    return renderer;
}

void ListQueueMediatorBase::addListHandler()
{
    ListMediatorBase::addListHandler();
    QListView *list = view().list;
    if (view().currentState() != ScreenView::PORTRAIT || !list)
        return;
    // Relies on setRenderers() having run earlier in handleViewState(); before that there is no
    // renderer to connect.
    if (_queueRenderer)
        _portraitConnections << connect(_queueRenderer, &MoveQueuePositionIconItemRenderer::showDialog, this,
                                        &ListQueueMediatorBase::showDialog);
    // One filter serves the list across orientation changes. The pointer turns null if the filter
    // is destroyed, and the next portrait pass makes a new one.
    if (!_dragFilter)
        _dragFilter = new TouchInteractionFilter(list);
    _portraitConnections << connect(_dragFilter, &TouchInteractionFilter::touchInteractionStarted, this,
                                    &ListQueueMediatorBase::hideDialog);
}

// Undoes both sets of connections before each rebinding. A leftover one would run showDialog()
// twice for one tap on the handle.
void ListQueueMediatorBase::removeListHandlers()
{
    ListMediatorBase::removeListHandlers();
    for (const QMetaObject::Connection &connection : std::as_const(_portraitConnections))
        disconnect(connection);
    _portraitConnections.clear();
}

// While the flag is set, one selection change is swallowed and the flag is cleared. After a handle
// tap the first change therefore opens nothing, and the next one opens the details as usual.
void ListQueueMediatorBase::onList_ChangeHandler()
{
    if (!_iconClicked)
        ListMediatorBase::onList_ChangeHandler();
    _iconClicked = false;
}

// The lists are disabled before the dispatch because an answer given inside it enables them again;
// the other order would leave them disabled after such an answer.
void ListQueueMediatorBase::setTitleToPosition(int position, const std::shared_ptr<QueueItemVO> &title)
{
    closeDialogForEdit();
    setListsEnabled(false);
    bus().dispatchEvent(SetDataEvent(_names.moveType, title, position));
}

void ListQueueMediatorBase::removeTitleFromQueue(const std::shared_ptr<QueueItemVO> &title)
{
    closeDialogForEdit();
    setListsEnabled(false);
    bus().dispatchEvent(SetDataEvent(_names.removeType, title));
}

void ListQueueMediatorBase::_onSystem_ErrorHandler(const SystemErrorEvent &event)
{
    showError(event);
    // A failed fetch leaves no queue to cut a page from, so no page notice would enable them.
    setListsEnabled(true);
}

// The page notice also answers an edit, so beyond the steps of onModelChange() it gives the lists
// back to the user.
void ListQueueMediatorBase::_onModel_ChangeHandler(const ModelUpdateEvent &)
{
    setData();
    setListsEnabled(true);
    setMenuButtonsStatus();
    setScrollPositionOnNextFrame();
}

void ListQueueMediatorBase::_onModel_LoadingChangeHandler(const ModelUpdateEvent &)
{
    onModelLoadingChange();
}

// Asks for the index already shown, so the user stays on the same page after an edit.
void ListQueueMediatorBase::_onModel_DirtyHandler(const ModelUpdateEvent &)
{
    // Answered from the held queue before the call returns; without one, only the refresh button
    // fetches again.
    if (queueModel.dirty() && queueModel.holdsEntireQueue())
        queueModel.getModelData(queueModel.index());
}

void ListQueueMediatorBase::showDialog(const MoveTitleEvent &event)
{
    // Set before the menu shows, so that a row selection caused by the same tap does not open the
    // title.
    _iconClicked = true;
    QueuePositionMenu *menu = view().queuePositionDialog;
    menu->setTitle(event.title());
    // The position below is computed from the menu's size, which may change with the title.
    menu->adjustSize();

    const QWidget *area = menu->parentWidget() ? menu->parentWidget() : &view();
    const int width = area->width(), height = area->height();
    QPoint at;
    // Centred at this density: a 200 by 180 menu in an area of 320 by 480 lands at 60, 150.
    if (view().environment().applicationDPI() == 160) {
        at = {(width - menu->width()) / 2, (height - menu->height()) / 2};
    } else {
        // The event carries global coordinates, while move() expects those of the menu's parent.
        // With the handle at 300, 400, a 180 by 200 menu and a height of 480, the bottom would
        // reach 600, so y becomes 280 and x becomes 300 - 180 - 10 = 110.
        const QPoint icon = area->mapFromGlobal(QPoint(int(event.x()), int(event.y())));
        // Left of the handle; kept above the screen's bottom edge.
        const int y = icon.y() + menu->height() >= height ? height - menu->height() : icon.y();
        at = {icon.x() - menu->width() - 10, y};
    }
    menu->move(at);
    menu->show();
    menu->raise();
}

void ListQueueMediatorBase::onMoveToTop(const MoveTitleEvent &event)
{
    moveTo(event, [](int, int) { return 1; });
}

void ListQueueMediatorBase::onMoveUpOne(const MoveTitleEvent &event)
{
    moveTo(event, [](int current, int) { return current - 1; });
}

void ListQueueMediatorBase::onMoveDownOne(const MoveTitleEvent &event)
{
    moveTo(event, [](int current, int) { return current + 1; });
}

void ListQueueMediatorBase::onMoveToBottom(const MoveTitleEvent &event)
{
    moveTo(event, [](int, int length) { return length; });
}

void ListQueueMediatorBase::onRemoveFromQueue(const MoveTitleEvent &event)
{
    // The position serves only as permission here; the removal request carries the entry alone.
    if (editablePosition(event.title()) == 0) {
        hideDialog();
        return;
    }
    removeTitleFromQueue(event.title());
}

void ListQueueMediatorBase::onHideDialog(const MoveTitleEvent &)
{
    hideDialog();
}

// A release of back is consumed even with the menu hidden, so it goes no further. Other keys and
// phases are passed on.
bool ListQueueMediatorBase::onKey(HardwareKeys::Key key, HardwareKeys::Phase phase)
{
    // The press is the shell's, which moves back a screen.
    if (key != HardwareKeys::Key::Back || phase != HardwareKeys::Phase::Up)
        return false;
    if (view().queuePositionDialog->isVisible())
        hideDialog();
    return true;
}

// The reasons are tested in order and the first that applies is shown. The lookup runs only when
// the queue is idle and held whole; its index counts from 0 with -1 for a miss, so adding 1 gives
// 1 for the top entry and 0 for a missing one. A null title returns 0 without an alert.
int ListQueueMediatorBase::editablePosition(const std::shared_ptr<QueueItemVO> &title)
{
    // An edit of a queue not held whole would be cut from a queue out of step with the server,
    // and a removal of an entry the queue does not hold sends nothing, which no notice would end.
    if (!title)
        return 0;
    QString why;
    int position = 0;
    if (queueModel.loading())
        why = u"The queue is still loading. Try again once it shows."_s;
    else if (!queueModel.holdsEntireQueue())
        why = u"The queue could not be read whole, so it cannot be changed now. Tap refresh to read it again, "
              "then try again."_s;
    else if ((position = queueModel.getTitleIndexByNetflixId(title->netflixId()) + 1) == 0)
        why = u"This title is no longer in the queue."_s;
    if (!why.isEmpty()) {
        ErrorAlert *alert = view().errorContainer;
        alert->addError(ServiceFault(u"queueEditRefused"_s, u"The queue cannot be changed now"_s, why), why);
        alert->show();
    }
    return position;
}

void ListQueueMediatorBase::moveTo(const MoveTitleEvent &event, const std::function<int(int, int)> &wanted)
{
    const int current = editablePosition(event.title());
    if (current == 0) {
        hideDialog();
        return;
    }
    const int length = int(queueModel.entireList()->size());
    // Moves past either end are held at the end: up from 1 asks for 0 and becomes 1, down from 12
    // of 12 asks for 13 and becomes 12. The check above proves that the queue holds the entry, so
    // the length is at least 1 and the bounds are in order.
    setTitleToPosition(std::clamp(wanted(current, length), 1, length), event.title());
}

void ListQueueMediatorBase::hideDialog()
{
    QueuePositionMenu *menu = view().queuePositionDialog;
    menu->hide();
    menu->move(0, 0);
    if (QListView *list = view().list)
        list->clearSelection();
    // Cleared last, because clearSelection() may itself report a selection change while the flag
    // is still set.
    _iconClicked = false;
}

void ListQueueMediatorBase::closeDialogForEdit()
{
    view().queuePositionDialog->hide();
    // The handle's tap selected nothing, so no selection change will reset the flag; left on,
    // it would swallow the next tap on a row.
    _iconClicked = false;
}

// Covers both orientations, so turning the device during an edit does not bring up a list that
// still takes taps.
void ListQueueMediatorBase::setListsEnabled(bool enabled)
{
    if (QListView *list = view().list)
        list->setEnabled(enabled);
    if (QListView *list = view().horizontalList)
        list->setEnabled(enabled);
}
