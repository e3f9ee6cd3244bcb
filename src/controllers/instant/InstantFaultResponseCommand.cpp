/*
 * Tells the instant queue model that its request failed; the error's details are not read here.
 */
#include "controllers/instant/InstantFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/InstantQueueModel.h"

InstantFaultResponseCommand::InstantFaultResponseCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<InstantQueueModel>())
{
}

void InstantFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
