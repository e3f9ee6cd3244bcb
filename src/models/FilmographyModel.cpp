/*
 * Ties a paged list to one person, whose id decides whether an answer is taken. A request carries
 * the held person; the answer comes back through setModelForPerson(), which replaces the page,
 * stores it with the person and then either announces it or first asks for title states. On
 * construction the base restores the page and this class the person.
 */
#include "models/FilmographyModel.h"

#include "events/ModelUpdateEvent.h"
#include "events/RequestDataEvent.h"
#include "framework/EventDispatcher.h"
#include "models/UserModel.h"
#include "platform/KeyValueStore.h"
#include "webapis/vo/PersonVO.h"

using namespace Qt::StringLiterals;

FilmographyModel::FilmographyModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings,
                                   const Clock &clock)
    : ListModelBase({u"Filmography"_s, RequestDataEvent::GET_FILMOGRAPHY_DATA,
                     ModelUpdateEvent::FILMOGRAPHY_MODEL_CHANGE, ModelUpdateEvent::FILMOGRAPHY_MODEL_LOADING_CHANGE},
                    bus, store, settings, clock),
      _store(store)
{
    restorePerson();
}

void FilmographyModel::setSelectedPerson(std::shared_ptr<PersonVO> person)
{
    _selectedPerson = std::move(person);
}

void FilmographyModel::getModelData(int startIndex)
{
    // Returns before the base drops the page, so without a person the held titles and the loading
    // flag stay as they are.
    if (!_selectedPerson)
        return;
    ListModelBase::getModelData(startIndex);
}

void FilmographyModel::setModel(const QVariantList &results, int numberOfResults, int currentIndex, int resultsPerPage)
{
    if (_selectedPerson)
        setModelForPerson(_selectedPerson->id, results, numberOfResults, currentIndex, resultsPerPage);
}

void FilmographyModel::setModelForPerson(const QString &personId, const QVariantList &results, int numberOfResults,
                                         int currentIndex, int resultsPerPage)
{
    // The request for the person now held is still out, and its own answer follows.
    if (!_selectedPerson || _selectedPerson->id != personId)
        return;
    setPage(results, numberOfResults, currentIndex, usablePageSize(resultsPerPage));
    stampRequest();
    // The person goes first and comes back last: writes that break off in between leave no
    // person rather than one beside another's titles.
    _store.remove(LAST_PERSON);
    storePage();
    storePerson();
    // Loading stays on while the title states are fetched; setModelWithTitleStates() then ends it
    // and announces the page.
    if (settings().includeQuickAddAndRemove()) {
        bus().dispatchEvent(RequestDataEvent(RequestDataEvent::GET_FILMOGRAPHY_TITLE_STATE_DATA));
        return;
    }
    setLoading(false);
    announcePage();
}

QVariant FilmographyModel::requestTerm() const
{
    return QVariant::fromValue(_selectedPerson);
}

// Needs a held person, as it dereferences without a test; setModelForPerson() has checked by then.
void FilmographyModel::storePerson()
{
    _store.setValue(LAST_PERSON, QVariantMap{{u"id"_s, _selectedPerson->id}, {u"name"_s, _selectedPerson->name}});
}

void FilmographyModel::restorePerson()
{
    const QVariant stored = _store.value(LAST_PERSON);
    if (stored.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap record = stored.toMap();
    const QVariant id = record.value(u"id"_s);
    const QVariant name = record.value(u"name"_s);
    // Both fields must be strings and the id must not be empty, since answers are matched by it.
    // An empty name is accepted.
    if (id.typeId() != QMetaType::QString || name.typeId() != QMetaType::QString || id.toString().isEmpty())
        return;
    auto person = std::make_shared<PersonVO>();
    person->id = id.toString();
    person->name = name.toString();
    _selectedPerson = std::move(person);
}
