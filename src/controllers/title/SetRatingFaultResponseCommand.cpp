#include "controllers/title/SetRatingFaultResponseCommand.h"

#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/SelectedTitleModel.h"

SetRatingFaultResponseCommand::SetRatingFaultResponseCommand(const SetDataEvent &event, Injector &injector)
    : _event(event), _model(injector.get<SelectedTitleModel>())
{
}

void SetRatingFaultResponseCommand::execute()
{
    _model.getModelRatingFailed(_event.value().toString());
}
