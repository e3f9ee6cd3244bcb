/*
 * Tells the seasons model that its load failed; nothing is read from the event, so no reference is
 * kept.
 */
#include "controllers/title/SetSeasonsFailedCommand.h"

#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/SeasonsModel.h"

SetSeasonsFailedCommand::SetSeasonsFailedCommand(const SetDataEvent &, Injector &injector)
    : _model(injector.get<SeasonsModel>())
{
}

void SetSeasonsFailedCommand::execute()
{
    _model.getModelFailed();
}
