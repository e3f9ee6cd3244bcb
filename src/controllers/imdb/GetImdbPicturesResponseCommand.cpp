/*
 * Checks arrived picture rows against the match of the title selected now before they reach the
 * model.
 */
#include "controllers/imdb/GetImdbPicturesResponseCommand.h"

#include "events/ServiceListResponse.h"
#include "framework/Injector.h"
#include "models/SelectedTitleModel.h"
#include "reviewsapi/vos/MovieVO.h"
#include "services/ImdbService.h"
#include "webapis/vo/CatalogItemVO.h"

GetImdbPicturesResponseCommand::GetImdbPicturesResponseCommand(const ServiceListResponse &event, Injector &injector)
    : _event(event), _model(injector.get<SelectedTitleModel>()), _service(injector.get<ImdbService>())
{
}

void GetImdbPicturesResponseCommand::execute()
{
    // Rows asked for another title's match are dropped; the loading they held up still ends.
    const std::shared_ptr<MovieVO> &movie = _model.rottenTomatoScore();
    // Pictures are compared with their own request id, not the cast's, so the two kinds of request
    // can be out together. With no title selected, the cancellation carries an empty id.
    if (movie && movie->imdbId == _service.pictureId())
        _model.setImdbPictureInfo(_event.results());
    else
        _model.requestCancelled(_model.catalogItem() ? _model.catalogItem()->netflixId() : QString());
}
