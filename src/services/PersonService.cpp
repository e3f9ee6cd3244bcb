/*
 * Passes a people search to a PeopleService made on the first call; the base turns its result or
 * fault into bus events.
 */
#include "services/PersonService.h"

#include "events/ServiceListResponse.h"
#include "events/SystemErrorEvent.h"
#include "webapis/services/PeopleService.h"

PersonService::PersonService(EventDispatcher &bus, RequestCanceller &canceller)
    : ListServiceBase(bus, canceller, SystemErrorEvent::PEOPLE_ERROR)
{
}

// Needs the full PeopleService type, which the header only declares.
PersonService::~PersonService() = default;

void PersonService::getPeopleByName(const QString &term, int startIndex, int count)
{
    listObject<PersonVO>(_service, NetflixResultEvent::PEOPLE_RESULT, ServiceListResponse::PERSON_RESPONSE)
            .getPeopleByName(term, startIndex, count);
}
