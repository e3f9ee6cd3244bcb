#include "controllers/rottentomatoes/ReviewsResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/RottenTomatoesReviewsModel.h"

ReviewsResponseCommand::ReviewsResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<RottenTomatoesReviewsModel>())
{
}

void ReviewsResponseCommand::execute()
{
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
