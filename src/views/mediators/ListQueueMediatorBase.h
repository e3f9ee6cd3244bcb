#pragma once

#include "platform/HardwareKeys.h"
#include "views/mediators/ListMediatorBase.h"

#include <QString>

#include <functional>
#include <memory>

class ModelUpdateEvent;
class MoveQueuePositionIconItemRenderer;
class MoveTitleEvent;
class QueueItemVO;
class QueueModelBase;
class TouchInteractionFilter;

// A queue screen: a list screen whose portrait rows carry a position handle that opens the queue
// position menu, with which an entry moves to the top, one place up or down, to the bottom, or
// leaves the queue. Both lists stay disabled from an edit until the queue answers it, whether it
// succeeded or failed. The disc and instant screens differ in their names alone.
class ListQueueMediatorBase : public ListMediatorBase
{
    Q_OBJECT

public:
    struct Names
    {
        QString category; // the ViewUtil view name
        QString errorType; // SystemErrorEvent
        QString changeType; // ModelUpdateEvent with the page
        QString loadingType; // ModelUpdateEvent with the flag
        QString dirtyType; // ModelUpdateEvent
        QString moveType; // SetDataEvent: entry and position
        QString removeType; // SetDataEvent: entry
        LabelFunction rowText;
    };

protected:
    // The screen and the model must outlive the mediator's registration.
    ListQueueMediatorBase(ListViewBase &view, QueueModelBase &model, Names names, Injector &injector);

    IListModel &model() const override;
    ListViewBase &view() const override { return viewInjected; }
    LabelFunction verticalMessageLabelFunction() const override { return _names.rowText; }

    void onRegister() override;
    void onRemove() override;
    QStyledItemDelegate *createPortraitRenderer() override;
    void addListHandler() override;
    void removeListHandlers() override;
    void onList_ChangeHandler() override;

    void setTitleToPosition(int position, const std::shared_ptr<QueueItemVO> &title);
    void removeTitleFromQueue(const std::shared_ptr<QueueItemVO> &title);

private:
    void _onSystem_ErrorHandler(const SystemErrorEvent &event);
    void _onModel_ChangeHandler(const ModelUpdateEvent &event);
    void _onModel_LoadingChangeHandler(const ModelUpdateEvent &event);
    void _onModel_DirtyHandler(const ModelUpdateEvent &event);

    void showDialog(const MoveTitleEvent &event);
    void onMoveToTop(const MoveTitleEvent &event);
    void onMoveUpOne(const MoveTitleEvent &event);
    void onMoveDownOne(const MoveTitleEvent &event);
    void onMoveToBottom(const MoveTitleEvent &event);
    void onRemoveFromQueue(const MoveTitleEvent &event);
    void onHideDialog(const MoveTitleEvent &event);
    bool onKey(HardwareKeys::Key key, HardwareKeys::Phase phase);

    // The place of the entry in the held queue, 1 the top; 0 when the queue may not be edited now
    // (it is loading, not held whole, or no longer holds the entry), which the alert then says.
    int editablePosition(const std::shared_ptr<QueueItemVO> &title);
    // Wanted place from (current place, held queue's length), kept within 1 to that length.
    void moveTo(const MoveTitleEvent &event, const std::function<int(int, int)> &wanted);
    // Invisible and out of the way; clears the portrait selection, so nothing opens.
    void hideDialog();
    // An action only makes the menu invisible, leaving it where it was.
    void closeDialogForEdit();
    void setListsEnabled(bool enabled);

    ListViewBase &viewInjected;
    QueueModelBase &queueModel;
    const Names _names;
    bool _iconClicked = false;
    QPointer<MoveQueuePositionIconItemRenderer> _queueRenderer;
    QPointer<TouchInteractionFilter> _dragFilter;
    QList<QMetaObject::Connection> _portraitConnections;
    QMetaObject::Connection _stateConnection;
    HardwareKeys *_hardwareKeys = nullptr;
};
