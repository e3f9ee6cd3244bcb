/*
 * Takes the movie matched to the selected title from the model and requests its cast by the
 * movie's id.
 */
#include "controllers/imdb/GetImdbCastInfoByIdCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/SelectedTitleModel.h"
#include "reviewsapi/vos/MovieVO.h"
#include "services/ImdbService.h"

GetImdbCastInfoByIdCommand::GetImdbCastInfoByIdCommand(const RequestDataEvent &, Injector &injector)
    : _service(injector.get<ImdbService>()), _model(injector.get<SelectedTitleModel>())
{
}

void GetImdbCastInfoByIdCommand::execute()
{
    // The pointer is tested before the id is read, since there may be no matched movie.
    if (const std::shared_ptr<MovieVO> &movie = _model.rottenTomatoScore(); movie && !movie->imdbId.isEmpty())
        _service.getImdbCastInfoById(movie->imdbId);
}
