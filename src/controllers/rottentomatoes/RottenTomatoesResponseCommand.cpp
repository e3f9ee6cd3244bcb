/*
 * Unpacks the movie from the event's value and sets it on the selected title.
 */
#include "controllers/rottentomatoes/RottenTomatoesResponseCommand.h"

#include "events/SetDataEvent.h"
#include "framework/Injector.h"
#include "models/SelectedTitleModel.h"
#include "reviewsapi/vos/MovieVO.h"

RottenTomatoesResponseCommand::RottenTomatoesResponseCommand(const SetDataEvent &event, Injector &injector)
    : _event(event), _model(injector.get<SelectedTitleModel>())
{
}

void RottenTomatoesResponseCommand::execute()
{
    // A value of another type arrives as a null pointer, like no match.
    _model.setRottenTomatoTitle(_event.value().value<std::shared_ptr<MovieVO>>());
}
