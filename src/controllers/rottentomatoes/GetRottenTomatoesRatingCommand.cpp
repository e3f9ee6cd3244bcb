/*
 * Unpacks a catalog title from the event's term and passes it to the ratings lookup.
 */
#include "controllers/rottentomatoes/GetRottenTomatoesRatingCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "services/RottenTomService.h"
#include "webapis/vo/CatalogItemVO.h"

GetRottenTomatoesRatingCommand::GetRottenTomatoesRatingCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<RottenTomService>())
{
}

void GetRottenTomatoesRatingCommand::execute()
{
    // A term holding some other type comes out as a null pointer.
    _service.getRottenTomatoRatingsByTitle(_event.term().value<std::shared_ptr<CatalogItemVO>>());
}
