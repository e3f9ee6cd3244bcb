/*
 * Connects a list screen to its model over the event bus, using the event types and label
 * functions handed in at construction. The handlers stay registered from onRegister to onRemove
 * and pass each event on to the inherited methods that refresh the screen or show an error.
 */
#include "views/mediators/ReadOnlyListMediator.h"

#include "events/ModelUpdateEvent.h"
#include "events/SystemErrorEvent.h"
#include "framework/EventDispatcher.h"

ReadOnlyListMediator::ReadOnlyListMediator(ListViewBase &view, IListModel &model, Names names, Injector &injector)
    : ListMediatorBase(injector), viewInjected(view), modelInjected(model), _names(std::move(names))
{
}

LabelFunction ReadOnlyListMediator::verticalMessageLabelFunction() const
{
    // An empty function tests false, so a row of names that leaves this text out falls back to the
    // base's.
    return _names.verticalText ? _names.verticalText : ListMediatorBase::verticalMessageLabelFunction();
}

LabelFunction ReadOnlyListMediator::horizontalMessageLabelFunction() const
{
    return _names.horizontalText ? _names.horizontalText : ListMediatorBase::horizontalMessageLabelFunction();
}

void ReadOnlyListMediator::onRegister()
{
    category = _names.category;
    // The handlers are in place before the base registers, so an event sent while it does so is
    // not missed.
    bus().addEventListener(_names.errorType, this, &ReadOnlyListMediator::_onSystem_ErrorHandler);
    bus().addEventListener(_names.changeType, this, &ReadOnlyListMediator::_onModel_ChangeHandler);
    bus().addEventListener(_names.loadingType, this, &ReadOnlyListMediator::_onModel_LoadingChangeHandler);
    ListMediatorBase::onRegister();
}

void ReadOnlyListMediator::onRemove()
{
    ListMediatorBase::onRemove();
    // These pairs must match those in onRegister; a listener added there needs its removal here.
    bus().removeEventListener(_names.errorType, this, &ReadOnlyListMediator::_onSystem_ErrorHandler);
    bus().removeEventListener(_names.changeType, this, &ReadOnlyListMediator::_onModel_ChangeHandler);
    bus().removeEventListener(_names.loadingType, this, &ReadOnlyListMediator::_onModel_LoadingChangeHandler);
}

void ReadOnlyListMediator::_onModel_ChangeHandler(const ModelUpdateEvent &)
{
    onModelChange();
}

void ReadOnlyListMediator::_onModel_LoadingChangeHandler(const ModelUpdateEvent &)
{
    onModelLoadingChange();
}

void ReadOnlyListMediator::_onSystem_ErrorHandler(const SystemErrorEvent &event)
{
    showError(event);
}
