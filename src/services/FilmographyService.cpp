/*
 * Fetches a person's titles, and on request their states, and answers both through the list base.
 * The person's id is kept from the request to the answer, so the receiver can tell whose titles
 * came.
 */
#include "services/FilmographyService.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "webapis/services/PeopleService.h"
#include "webapis/services/UserService.h"
#include "webapis/vo/PersonVO.h"

FilmographyService::FilmographyService(EventDispatcher &bus, RequestCanceller &canceller)
    : ListServiceBase(bus, canceller, SystemErrorEvent::FILMOGRAPHY_ERROR)
{
}

FilmographyService::~FilmographyService() = default;

void FilmographyService::getFilmographyByPerson(const std::shared_ptr<PersonVO> &person, const QString &expansions)
{
    // Without a person nothing is sent and no answer follows.
    if (!person)
        return;
    // The object has one call in flight: the answer that comes is for the person asked last.
    _askedFor = person->id;
    apiObject<PeopleService>(_peopleService, NetflixResultEvent::FILMOGRAPHY_RESULT,
                             [this](const PeopleService &api, const QVariant &result) {
                                 const QVariantList items = toResults<CatalogItemVO>(result);
                                 const int count = int(items.size());
                                 // The titles count as one whole page: 40 of them give a total of
                                 // 40 and a page size of 40.
                                 respond(ServiceListResponse::FILMOGRAPHY_RESPONSE, items, count, api.currentIndex(),
                                         count, _askedFor);
                             })
            .getFilmographyByPerson(person, expansions);
}

void FilmographyService::getFilmographyTitleStates(const QVariantList &titles)
{
    // The states use an API object of their own, apart from the one for the filmography.
    requestTitleStates(_userService, ServiceListResponse::FILMOGRAPHY_TITLE_STATE_RESPONSE, titles);
}
