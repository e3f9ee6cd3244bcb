#pragma once

#include "webapis/services/ServiceBase.h"
#include "webapis/vo/PersonVO.h"

#include <QString>

#include <memory>

class PeopleParams;

// The catalog's people: a search by name (a version 1 call), one person by URL, and a person's
// filmography. Needs the consumer key only. Results: "peopleResult" and "personResult" with a
// QList<std::shared_ptr<PersonVO>>, "filmographyResult" with a QList<std::shared_ptr<CatalogItemVO>>.
class PeopleService : public ServiceBase
{
    Q_OBJECT
public:
    static inline const QString PEOPLE_SERVICE = QStringLiteral("people");
    static inline const QString PERSON_SERVICE = QStringLiteral("person");
    static inline const QString FILMOGRAPHY_SERVICE = QStringLiteral("filmography");
    static inline const QString FILMOGRAPHY_PART = QStringLiteral("filmography");
    // The API's largest page: a filmography comes whole, and its screen pages it.
    static constexpr int FILMOGRAPHY_MAX_RESULTS = 500;

    static QString PEOPLE_URL();

    using ServiceBase::ServiceBase;

    void getPeopleByName(const QString &term, int startIndex = 0, int maxResults = 25);
    void getPersonByPersonId(const QString &personUrl);
    void getPersonByNetflixId(const QString &personUrl);
    void getFilmographyByPerson(const std::shared_ptr<PersonVO> &person, const QString &expansions = {});
    void getFilmographyByPersonId(const QString &personUrl, const QString &expansions = {});
    void getFilmographyByNetflixId(const QString &personUrl, const QString &expansions = {});

    void peopleService(std::shared_ptr<ParamsBase> params);
    void personService(std::shared_ptr<ParamsBase> params);
    void filmographyService(std::shared_ptr<ParamsBase> params);
    // Runs the type the parameters name, else "people".
    void send(std::shared_ptr<ParamsBase> params = nullptr) override;

protected:
    void handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params) override;
    void formatAndDispatch(const Answer &answer) override;

private:
    void run(std::shared_ptr<ParamsBase> params, const QString &type);
};
