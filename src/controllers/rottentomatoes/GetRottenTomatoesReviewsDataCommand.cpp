/*
 * Converts a row index into a page number counted from 1, then asks for that page of a movie's
 * reviews.
 */
#include "controllers/rottentomatoes/GetRottenTomatoesReviewsDataCommand.h"

#include "events/RequestDataEvent.h"
#include "framework/Injector.h"
#include "models/UserModel.h"
#include "reviewsapi/vos/MovieVO.h"
#include "services/RottenTomService.h"

#include <algorithm>

GetRottenTomatoesReviewsDataCommand::GetRottenTomatoesReviewsDataCommand(const RequestDataEvent &event, Injector &injector)
    : _event(event), _service(injector.get<RottenTomService>()), _userModel(injector.get<UserModel>())
{
}

void GetRottenTomatoesReviewsDataCommand::execute()
{
    // The lower bound of 1 keeps the division below from dividing by zero.
    const int pageSize = std::max(std::min(_userModel.requestCount(), MaxPageSize), 1);
    // Rounds up: with pages of 25, index 25 gives page 2 and index 26 page 3.
    const int page = (std::max(_event.startIndex(), 0) + pageSize - 1) / pageSize + 1;
    _service.getRottenTomatoesReviewsByMovie(_event.term().value<std::shared_ptr<MovieVO>>(), page, pageSize);
}
