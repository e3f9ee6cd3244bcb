#pragma once

#include "services/ListServiceBase.h"

class PeopleService;
class PersonVO;
class UserService;

// A person's filmography, one answer being the whole page, and the title states of its rows. The
// answer carries the person's id as its term, so the model keeps it only for that person. Both
// fail as "filmographyError".
class FilmographyService : public ListServiceBase
{
public:
    FilmographyService(EventDispatcher &bus, RequestCanceller &canceller);
    ~FilmographyService() override;

    void getFilmographyByPerson(const std::shared_ptr<PersonVO> &person, const QString &expansions = QString());
    void getFilmographyTitleStates(const QVariantList &titles);

private:
    std::unique_ptr<PeopleService> _peopleService;
    std::unique_ptr<UserService> _userService;
    QString _askedFor;
};
