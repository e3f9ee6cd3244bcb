/*
 * Uses the error event only as a trigger: its content is ignored, and the shared AtHomeModel is
 * told of the failure.
 */
#include "controllers/athome/AtHomeFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/AtHomeModel.h"

AtHomeFaultResponseCommand::AtHomeFaultResponseCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<AtHomeModel>())
{
}

void AtHomeFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
