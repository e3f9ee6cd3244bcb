/*
 * Signals a failed request to the model of saved instant titles. The error event is only a
 * constructor argument, so execute() has no details to give.
 */
#include "controllers/savedinstant/UnavailableInstantFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/UnavailableInstantQueueModel.h"

UnavailableInstantFaultResponseCommand::UnavailableInstantFaultResponseCommand(const SystemErrorEvent &,
                                                                               Injector &injector)
    : _model(injector.get<UnavailableInstantQueueModel>())
{
}

void UnavailableInstantFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
