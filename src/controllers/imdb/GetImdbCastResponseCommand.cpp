/*
 * Checks arrived cast rows against the title selected now, because the selection can change while
 * a request is out.
 */
#include "controllers/imdb/GetImdbCastResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/SelectedTitleModel.h"
#include "reviewsapi/vos/MovieVO.h"
#include "services/ImdbService.h"
#include "webapis/vo/CatalogItemVO.h"

GetImdbCastResponseCommand::GetImdbCastResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<SelectedTitleModel>()), _service(injector.get<ImdbService>())
{
}

void GetImdbCastResponseCommand::execute()
{
    // Rows asked for another title's match are dropped; the loading they held up still ends.
    const std::shared_ptr<MovieVO> &movie = _model.rottenTomatoScore();
    // If the service's cast id is that of title A but the model now holds B's match, the rows are
    // dropped; so they are with no match at all.
    if (movie && movie->imdbId == _service.castId())
        _model.setImdbCastInfo(_event.results());
    else
        _model.requestCancelled(_model.catalogItem() ? _model.catalogItem()->netflixId() : QString());
}
