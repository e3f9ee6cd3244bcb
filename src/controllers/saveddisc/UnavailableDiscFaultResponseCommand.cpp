/*
 * Signals a failed request to the model of saved disc titles; the constructor takes the error
 * event but keeps nothing of it.
 */
#include "controllers/saveddisc/UnavailableDiscFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/UnavailableDiscQueueModel.h"

UnavailableDiscFaultResponseCommand::UnavailableDiscFaultResponseCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<UnavailableDiscQueueModel>())
{
}

void UnavailableDiscFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
