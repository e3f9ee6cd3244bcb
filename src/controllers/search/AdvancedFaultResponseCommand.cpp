/*
 * Reports a failed request to the advanced search model; nothing from the error event is stored or
 * handed over.
 */
#include "controllers/search/AdvancedFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/AdvancedSearchModel.h"

AdvancedFaultResponseCommand::AdvancedFaultResponseCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<AdvancedSearchModel>())
{
}

void AdvancedFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
