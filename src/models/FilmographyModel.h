#pragma once

#include "models/ListModelBase.h"

#include <memory>

class PersonVO;

// The filmography of one person, one answer being one page. The person is set before its screen
// opens and goes with every request; an answer is stored only for the person it was asked for, so
// "FilmographyLastPerson" always names the person whose titles are kept. The filmography is
// fetched anew every time its screen is shown.
class FilmographyModel : public ListModelBase
{
public:
    static inline const QString LAST_PERSON = QStringLiteral("FilmographyLastPerson");

    FilmographyModel(EventDispatcher &bus, KeyValueStore &store, const UserModel &settings, const Clock &clock);

    const std::shared_ptr<PersonVO> &selectedPerson() const { return _selectedPerson; }
    void setSelectedPerson(std::shared_ptr<PersonVO> person);

    bool dataNeedsRefresh() const override { return true; }
    // Without a person nothing is asked for.
    void getModelData(int startIndex = 0) override;
    // The answer for the person held.
    void setModel(const QVariantList &results, int numberOfResults, int currentIndex, int resultsPerPage) override;
    // The answer asked for personId; dropped when another person is held by now.
    void setModelForPerson(const QString &personId, const QVariantList &results, int numberOfResults,
                           int currentIndex, int resultsPerPage);

protected:
    QVariant requestTerm() const override;

private:
    void storePerson();
    void restorePerson();

    KeyValueStore &_store;
    std::shared_ptr<PersonVO> _selectedPerson;
};
