/*
 * Passes the event's value as a string, with the title cast to RatingsItemVO; a missing title or
 * one of another class reaches the model as null.
 */
#include "controllers/title/SetRatingModelResponseCommand.h"

#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/SelectedTitleModel.h"
#include "webapis/vo/RatingsItemVO.h"

SetRatingModelResponseCommand::SetRatingModelResponseCommand(const SetDataEvent &event, Injector &injector)
    : _event(event), _model(injector.get<SelectedTitleModel>())
{
}

void SetRatingModelResponseCommand::execute()
{
    _model.setModel(_event.value().toString(), std::dynamic_pointer_cast<RatingsItemVO>(_event.catalogItem()));
}
