#pragma once

#include "services/ListServiceBase.h"

class PeopleService;

// The people search: one page of people for a name, answered as "personResponse"; failures as
// "peopleError". It leaves the client's tracing to the configuration.
class PersonService : public ListServiceBase
{
public:
    PersonService(EventDispatcher &bus, RequestCanceller &canceller);
    ~PersonService() override;

    void getPeopleByName(const QString &term, int startIndex = 0, int count = 25);

private:
    std::unique_ptr<PeopleService> _service;
};
