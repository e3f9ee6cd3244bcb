/*
 * Tells the watched model that its load failed; the error event is not read, so no reference is
 * kept.
 */
#include "controllers/watched/WatchedFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/WatchedModel.h"

WatchedFaultResponseCommand::WatchedFaultResponseCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<WatchedModel>())
{
}

void WatchedFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
