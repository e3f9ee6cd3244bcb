/*
 * Compares the title search and the people search, which both keep a typed term and send it with
 * their requests but treat surrounding blanks differently. Tests set a term first and then ask for
 * data, because the request takes the term the model holds. What was sent is read from the bus,
 * what was kept is read from the store, and a restart is played by making new models on a reopened
 * store.
 */
#include "models_lists/ListFixture.h"

#include "models/CatalogModel.h"
#include "models/PersonModel.h"
#include "webapis/vo/PersonVO.h"

using namespace Qt::StringLiterals;

namespace {

class SearchModels : public ListFixture
{
protected:
    // The term each request carried.
    void listenForTerms(const QString &type)
    {
        // Terms are appended in the order the requests are sent, so one list can hold those of
        // both models. An event of another class is passed over by the cast.
        bus.addEventListener(type, this, [this](const Event &event) {
            if (const auto *request = dynamic_cast<const RequestDataEvent *>(&event))
                terms.append(request->term().toString());
        });
    }
    QStringList terms;
};

TEST_F(SearchModels, TheTitleSearchTrimsItsTermAndThePeopleSearchKeepsItAsTyped)
{
    auto titles = make<CatalogModel>();
    auto people = make<PersonModel>();
    listenForTerms(RequestDataEvent::GET_CATALOG_DATA);
    listenForTerms(RequestDataEvent::GET_PEOPLE_DATA);
    const struct
    {
        QString typed, titleTerm;
    } cases[] = {
            {u"Lantern"_s, u"Lantern"_s},
            {u" \t Lantern\r\n\f"_s, u"Lantern"_s},
            // Only those five blanks: a non-breaking space is part of the term.
            {u"\u00a0Lantern"_s, u"\u00a0Lantern"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        terms.clear();
        // For the second case the title model holds "Lantern", while the people model still holds
        // the tab, spaces and line ends around it. The requests below must then carry those two
        // different texts.
        titles->setTerm(c.typed);
        people->setTerm(c.typed);
        EXPECT_EQ(titles->term(), c.titleTerm);
        EXPECT_EQ(people->term(), c.typed);
        titles->getModelData(0);
        people->getModelData(0);
        EXPECT_EQ(terms, (QStringList{c.titleTerm, c.typed})) << "every request carries the stored term";
        // No page arrives in this test, so the open requests are ended as failed before the next
        // pass asks again.
        titles->getModelFailed();
        people->getModelFailed();
    }
}

TEST_F(SearchModels, ABlankTermSendsNothingAndLeavesTheLoadingFlagAlone)
{
    auto titles = make<CatalogModel>();
    auto people = make<PersonModel>();
    log.listen(bus, {RequestDataEvent::GET_CATALOG_DATA, RequestDataEvent::GET_PEOPLE_DATA,
                     ModelUpdateEvent::CATALOG_MODEL_LOADING_CHANGE, ModelUpdateEvent::PEOPLE_MODEL_LOADING_CHANGE});
    // The people model keeps the blanks it was given, so it cannot tell a blank term by checking
    // the stored text for emptiness alone. Both the first load and the refresh have to stay
    // silent.
    for (const QString &typed : {QString(), u" \t\r\n\f"_s}) {
        titles->setTerm(typed);
        people->setTerm(typed);
        titles->getModelData(0);
        people->getModelData(0);
        titles->getRefresh();
        people->getRefresh();
    }
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u", "_s).toStdString();
    EXPECT_FALSE(titles->loading());
    EXPECT_EQ(people->term(), u" \t\r\n\f"_s) << "stored as typed all the same";
}

TEST_F(SearchModels, TermAndPageOutliveARestart)
{
    {
        // This pair of models is destroyed at the end of the block, so the later pair can know
        // only what reached the store.
        auto titles = make<CatalogModel>();
        auto people = make<PersonModel>();
        titles->setTerm(u"  Café "_s);
        people->setTerm(u" Renée"_s);
        titles->getModelData(0);
        // The total of 40 differs from the two rows on purpose: it has to be stored by itself and
        // cannot be counted from the list.
        titles->setModel(entries(2), 40, 0, 25);
        auto person = std::make_shared<PersonVO>();
        person->id = u"https://api.test/catalog/people/4"_s;
        // Accents, double quotes and an apostrophe check that the stored text comes back
        // unaltered.
        person->name = u"Renée \"Ren\" D'Arcy"_s;
        people->getModelData(0);
        people->setModel({QVariant::fromValue(person)}, 1, 0, 25);
    }
    auto reopenedStore = reopened();
    auto titles = make<CatalogModel>(reopenedStore.get());
    auto people = make<PersonModel>(reopenedStore.get());
    EXPECT_EQ(titles->term(), u"Café"_s);
    EXPECT_EQ(people->term(), u" Renée"_s);
    EXPECT_EQ(titlesOf(titles->list()), (QStringList{u"Title 1"_s, u"Title 2"_s}));
    EXPECT_EQ(titles->total(), 40);
    // The page counts as fresh after the restart, so its load time was stored along with the rows.
    EXPECT_FALSE(titles->dataNeedsRefresh());
    ASSERT_TRUE(people->list());
    ASSERT_EQ(people->list()->size(), 1);
    const auto person = people->list()->first().value<std::shared_ptr<PersonVO>>();
    ASSERT_TRUE(person) << "a person reads back as a person";
    EXPECT_EQ(person->name, u"Renée \"Ren\" D'Arcy"_s);
    EXPECT_EQ(person->id, u"https://api.test/catalog/people/4"_s);
    EXPECT_FALSE(people->dataNeedsRefresh());

    // One millisecond more than an hour, added to the fixture's clock so that the test need not
    // wait.
    clock.now += 3600001;
    EXPECT_TRUE(titles->dataNeedsRefresh()) << "an hour old";
    EXPECT_TRUE(people->dataNeedsRefresh());
}

TEST_F(SearchModels, TheSameTextAgainWritesNothingAnotherTextIsStoredAtOnce)
{
    auto titles = make<CatalogModel>();
    titles->setTerm(u"Lantern"_s);
    // Taking the key away behind the model's back makes a second write visible: if setTerm stored
    // the same text again, the key would return.
    store->remove(u"CatalogTerm"_s);
    titles->setTerm(u"Lantern"_s);
    EXPECT_FALSE(store->contains(u"CatalogTerm"_s)) << "the very same text changes nothing";
    // The new text is compared before it is trimmed. " Lantern " differs from the held "Lantern"
    // and is written, although the stored result is the same word.
    titles->setTerm(u" Lantern "_s);
    EXPECT_EQ(store->value(u"CatalogTerm"_s), u"Lantern"_s) << "blanks around it make it another text, stored trimmed";

    auto people = make<PersonModel>();
    people->setTerm(u"Ilse"_s);
    // A leading blank alone makes a different people term, and it replaces the stored one with the
    // blank kept.
    people->setTerm(u" Ilse"_s);
    EXPECT_EQ(store->value(u"PeopleTerm"_s), u" Ilse"_s);
}

} // namespace
