#include "controllers/rottentomatoes/ReviewsResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/RottenTomatoesReviewsModel.h"
#include "services/RottenTomService.h"

ReviewsResponseCommand::ReviewsResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<RottenTomatoesReviewsModel>()), _service(injector.get<RottenTomService>())
{
}

void ReviewsResponseCommand::execute()
{
    // A page of another movie than the one now held is dropped; the loading still ends.
    if (_service.reviewsMovie() != _model.movie()) {
        _model.getModelFailed();
        return;
    }
    _model.setModel(_event.results(), _event.numberOfResults(), _event.currentIndex(), _event.resultsPerPage());
}
