/*
 * Reports a failed request to the shipped-discs model; the error event is not kept, so no details
 * follow.
 */
#include "controllers/shipped/ShippedFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/ShippedModel.h"

ShippedFaultResponseCommand::ShippedFaultResponseCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<ShippedModel>())
{
}

void ShippedFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
