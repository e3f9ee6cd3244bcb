/*
 * Passes the event's value to the model as a string, without checking here which title the model
 * holds by then.
 */
#include "controllers/title/TitleRequestCancelledCommand.h"

#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/SelectedTitleModel.h"

TitleRequestCancelledCommand::TitleRequestCancelledCommand(const SetDataEvent &event, Injector &injector)
    : _event(event), _model(injector.get<SelectedTitleModel>())
{
}

void TitleRequestCancelledCommand::execute()
{
    _model.requestCancelled(_event.value().toString());
}
