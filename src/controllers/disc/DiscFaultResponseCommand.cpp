/*
 * Tells the disc queue model that its request failed; the error event is not read, so no cause is
 * passed on.
 */
#include "controllers/disc/DiscFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/DiscQueueModel.h"

DiscFaultResponseCommand::DiscFaultResponseCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<DiscQueueModel>())
{
}

void DiscFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
