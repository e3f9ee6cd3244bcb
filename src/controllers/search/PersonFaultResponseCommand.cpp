/*
 * Reports a failed people search to the person model; the error event itself goes unused.
 */
#include "controllers/search/PersonFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/PersonModel.h"

PersonFaultResponseCommand::PersonFaultResponseCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<PersonModel>())
{
}

void PersonFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
