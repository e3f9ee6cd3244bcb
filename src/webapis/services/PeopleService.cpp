/*
 * Builds and sends the people calls of the catalog and turns their answers into lists of value
 * objects. The public getters fill a PeopleParams and, like send() and the per-type methods, end
 * in run(), which settles the record and the address for the type and passes both to
 * handleServiceLoading(). That checks the consumer key and creates the loader. When the answer
 * comes, formatAndDispatch() picks the parsing by type(), keeps the result as the last one and
 * dispatches it.
 */
#include "webapis/services/PeopleService.h"

#include "webapis/params/PeopleParams.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <QList>
#include <QVariant>

using namespace Qt::StringLiterals;

QString PeopleService::PEOPLE_URL()
{
    return NETFLIX_BASE_URL() + u"catalog/people"_s;
}

void PeopleService::getPeopleByName(const QString &term, int startIndex, int maxResults)
{
    auto params = std::make_shared<PeopleParams>();
    params->term = term;
    params->setStartIndex(startIndex);
    params->setMaxResults(maxResults);
    run(params, PEOPLE_SERVICE);
}

void PeopleService::getPersonByPersonId(const QString &personUrl)
{
    auto params = std::make_shared<PeopleParams>();
    params->personID = personUrl;
    run(params, PERSON_SERVICE);
}

void PeopleService::getPersonByNetflixId(const QString &personUrl)
{
    auto params = std::make_shared<PeopleParams>();
    params->setNetflixId(personUrl);
    run(params, PERSON_SERVICE);
}

void PeopleService::getFilmographyByPerson(const std::shared_ptr<PersonVO> &person, const QString &expansions)
{
    getFilmographyByPersonId(person ? person->id : QString(), expansions);
}

void PeopleService::getFilmographyByPersonId(const QString &personUrl, const QString &expansions)
{
    auto params = std::make_shared<PeopleParams>();
    params->personID = personUrl;
    params->setExpansions(expansions);
    run(params, FILMOGRAPHY_SERVICE);
}

void PeopleService::getFilmographyByNetflixId(const QString &personUrl, const QString &expansions)
{
    auto params = std::make_shared<PeopleParams>();
    params->setNetflixId(personUrl);
    params->setExpansions(expansions);
    run(params, FILMOGRAPHY_SERVICE);
}

void PeopleService::peopleService(std::shared_ptr<ParamsBase> params) { run(std::move(params), PEOPLE_SERVICE); }
void PeopleService::personService(std::shared_ptr<ParamsBase> params) { run(std::move(params), PERSON_SERVICE); }
void PeopleService::filmographyService(std::shared_ptr<ParamsBase> params) { run(std::move(params), FILMOGRAPHY_SERVICE); }

void PeopleService::send(std::shared_ptr<ParamsBase> params)
{
    // The base sees the parameters first; type() is read only afterwards, and a type that is
    // neither person nor filmography falls through to the search.
    ServiceBase::send(params);
    if (type() == PERSON_SERVICE)
        personService(std::move(params));
    else if (type() == FILMOGRAPHY_SERVICE)
        filmographyService(std::move(params));
    else
        peopleService(std::move(params));
}

void PeopleService::run(std::shared_ptr<ParamsBase> params, const QString &type)
{
    // A record is made here only when there is neither an argument nor a stored request; the lines
    // below use the settled record without a null check.
    if (!params && !request)
        params = std::make_shared<PeopleParams>();
    auto record = determineParams(std::move(params), type);
    auto *people = dynamic_cast<PeopleParams *>(record.get());
    QString address;
    if (type == PEOPLE_SERVICE) {
        record->setVersion(u"1.0"_s);
        address = PEOPLE_URL();
    } else {
        // A reused record may still carry the term of an earlier search, which a lookup by URL
        // must not take along.
        if (people)
            people->term.clear();
        // The Netflix id wins over personID when both are set; a filmography then gets its own
        // segment, so a person URL P becomes P/filmography.
        address = !record->netflixId().isEmpty() ? record->netflixId() : people ? people->personID : QString();
        if (type == FILMOGRAPHY_SERVICE) {
            address += u'/' + FILMOGRAPHY_PART;
            // Overrides whatever paging the record came with, so the list starts at 0 and asks for
            // up to 500 entries.
            record->setStartIndex(0);
            record->setMaxResults(FILMOGRAPHY_MAX_RESULTS);
        }
    }
    handleServiceLoading(address, record);
}

void PeopleService::handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params)
{
    ServiceBase::handleServiceLoading(address, params);
    if (!checkForConsumerKey())
        return;
    // The address may come from an answer; the pipeline refuses one off the API's origin.
    createLoader(address, params);
}

void PeopleService::formatAndDispatch(const Answer &answer)
{
    using U = NetflixXMLUtilV2;
    ServiceBase::formatAndDispatch(answer);
    const pugi::xml_node root = answer->document_element();
    QVariant result;
    if (type() == FILMOGRAPHY_SERVICE) {
        result = QVariant::fromValue(U::handleEntries<CatalogItemVO>(answer, root, "filmography_item"));
    } else {
        QList<std::shared_ptr<PersonVO>> people;
        // A person answer has the person as its root element, whereas a search is walked for
        // person elements; both give a list, so one person arrives as a list of one.
        if (type() == PERSON_SERVICE)
            people.append(U::handlePerson(root));
        else
            U::forEachElement(*answer, U::PERSON, [&](const pugi::xml_node &node) { people.append(U::handlePerson(node)); });
        result = QVariant::fromValue(people);
    }
    setLastNetflixResult(result);
    dispatchResult(result, type(), answer);
}
