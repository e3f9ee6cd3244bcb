/*
 * Reports a failed request to the returned-discs model; the error event is not kept, so no cause
 * reaches the model.
 */
#include "controllers/returned/ReturnedFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/ReturnedModel.h"

ReturnedFaultResponseCommand::ReturnedFaultResponseCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<ReturnedModel>())
{
}

void ReturnedFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
