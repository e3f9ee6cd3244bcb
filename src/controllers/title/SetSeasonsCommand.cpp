/*
 * Passes the event's value to the seasons model as a list, which is empty if the value converts to
 * none.
 */
#include "controllers/title/SetSeasonsCommand.h"

#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/SeasonsModel.h"

SetSeasonsCommand::SetSeasonsCommand(const SetDataEvent &event, Injector &injector)
    : _event(event), _model(injector.get<SeasonsModel>())
{
}

void SetSeasonsCommand::execute()
{
    _model.setModel(_event.value().toList());
}
