/*
 * Ends the failed request in the model first; the details are then reloaded if the event carries a
 * title and the model still holds the id in its value.
 */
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
    const QString askedFor = _event.value().toString();
    _model.getModelRatingFailed(askedFor);
    if (_event.catalogItem() && _model.holds(askedFor))
        _model.getModelData();
}
