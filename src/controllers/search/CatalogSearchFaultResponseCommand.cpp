/*
 * Reports a failed title search to the catalog model, which is told only of the failure, not its
 * cause.
 */
#include "controllers/search/CatalogSearchFaultResponseCommand.h"

#include "events/SystemErrorEvent.h"
#include "framework/Injector.h"
#include "models/CatalogModel.h"

CatalogSearchFaultResponseCommand::CatalogSearchFaultResponseCommand(const SystemErrorEvent &, Injector &injector)
    : _model(injector.get<CatalogModel>())
{
}

void CatalogSearchFaultResponseCommand::execute()
{
    _model.getModelFailed();
}
