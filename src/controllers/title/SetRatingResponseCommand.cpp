/*
 * Passes the rated title's id and the event's value as an int to the model; without a title in the
 * event nothing is done.
 */
#include "controllers/title/SetRatingResponseCommand.h"

#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/SelectedTitleModel.h"

SetRatingResponseCommand::SetRatingResponseCommand(const SetDataEvent &event, Injector &injector)
    : _event(event), _model(injector.get<SelectedTitleModel>())
{
}

void SetRatingResponseCommand::execute()
{
    if (const std::shared_ptr<CatalogItemVO> &rated = _event.catalogItem())
        _model.dispatchTitleRatingUpdateEvent(rated->netflixId(), _event.value().toInt());
}
