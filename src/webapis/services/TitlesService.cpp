/*
 * Turns each kind of title lookup into a request address and each answer into a list of records.
 * The public getters fill a TitlesParams and hand it to run with a service type; run settles the
 * record, builds the address for that type and passes both to handleServiceLoading, which starts
 * the loader if the consumer key check passes. The answer comes back through formatAndDispatch,
 * which picks a reader by the same type, stores the result and dispatches it. The request record
 * and the type held by the base class link the two halves, so both must still describe the call
 * being answered.
 */
#include "webapis/services/TitlesService.h"

#include "webapis/oauth/URLEncoding.h"
#include "webapis/params/TitlesParams.h"
#include "webapis/services/ServiceEnvironment.h"
#include "webapis/vo/AutoCompleteItemVO.h"
#include "webapis/xml/NetflixOdataUtil.h"
#include "webapis/xml/NetflixXMLUtilV1.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <QList>
#include <QStringList>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace {

using V2 = NetflixXMLUtilV2;

QString odataBase()
{
    // Read from the current configuration on each call, so the addresses built below follow a
    // changed environment.
    return ServiceEnvironment::current().configuration.value(Configuration::ODataBase);
}

// Decides in handleServiceLoading whether a request goes out with the OData method or the GET
// method. A new OData type has to be added here as well as in run.
bool isOdata(const QString &type)
{
    return type == TitlesService::GENRE_SERVICE || type == TitlesService::ADVANCED_TITLE_SERVICE;
}

// The term test of the advanced query, and the caller's filter in parentheses after it, so that
// an "or" in that filter cannot bypass the term test.
QString advancedFilter(const QString &term, const QString &filter)
{
    // Without a term there is nothing to test, so the caller's filter goes through unchanged, and
    // two empty inputs give an empty filter.
    if (term.isEmpty())
        return filter;
    // The term is quoted before it is placed in the expression: O'Neil becomes trim('O''Neil').
    const QString literal = u"trim("_s + TitlesService::odataStringLiteral(term) + u')';
    const QString termTest = u"(Name eq "_s + literal + u" or substringof("_s + literal + u", Name))"_s;
    // For a term Up and a filter "A or B" the result is (Name eq trim('Up') or
    // substringof(trim('Up'), Name)) and (A or B). The term test has its own parentheses because
    // "and" binds tighter than "or".
    return filter.isEmpty() ? termTest : termTest + u" and ("_s + filter + u')';
}

// Doubles the quotes without adding outer ones, since the genre address writes its own around the
// key. It works on a copy because replace changes the string in place.
QString doubledQuotes(const QString &text)
{
    QString doubled = text;
    return doubled.replace(u'\'', u"''"_s);
}

// Collects what read returns for each element that forEachElement visits under the given name, in
// visiting order. It suits readers that take only the node; those needing a further argument are
// called from a lambda instead.
template <class Record>
QList<std::shared_ptr<Record>> each(const pugi::xml_node &root, const char *name,
                                    std::shared_ptr<Record> (*read)(const pugi::xml_node &))
{
    QList<std::shared_ptr<Record>> list;
    V2::forEachElement(root, name, [&](const pugi::xml_node &node) { list.append(read(node)); });
    return list;
}

} // namespace

QString TitlesService::TITLES_AUTOCOMPLETE_URL() { return NETFLIX_BASE_URL() + u"catalog/titles/autocomplete"_s; }
QString TitlesService::TITLES_CATALOG_URL() { return NETFLIX_BASE_URL() + u"catalog/titles"_s; }
QString TitlesService::TITLES_GENRE_URL() { return odataBase() + u"/v2/Catalog/Genres"_s; }
QString TitlesService::ADVANCED_TITLES_CATALOG_URL() { return odataBase() + u"/v2/Catalog/Titles?"_s; }

// Example: It's becomes 'It''s', and an empty text becomes '', still a complete literal.
QString TitlesService::odataStringLiteral(const QString &text)
{
    return u'\'' + doubledQuotes(text) + u'\'';
}

// The version set here also selects the reader of the answer: formatAndDispatch takes the version
// 2 path only for exactly "2.0".
void TitlesService::getCatalogListByTitle(const QString &term, int startIndex, int maxResults,
                                          const QString &expansions, const QString &version, const QString &filter)
{
    auto params = std::make_shared<TitlesParams>();
    params->term = term;
    params->setStartIndex(startIndex);
    params->setMaxResults(maxResults);
    params->setExpansions(expansions);
    params->setVersion(version);
    params->setFilter(filter);
    run(params, CATALOG_SERVICE);
}

void TitlesService::getListByAutoComplete(const QString &term, int startIndex, int maxResults)
{
    auto params = std::make_shared<TitlesParams>();
    params->term = term;
    params->setStartIndex(startIndex);
    params->setMaxResults(maxResults);
    run(params, AUTOCOMPLETE_SERVICE);
}

// The flag and a non-empty expansion work together. With an empty expansion, run leaves the
// address as the title's own and the answer is read as a whole title.
void TitlesService::getTitleExpansionByNetflixId(const QString &titleUrl, const QString &expansion, int startIndex,
                                                 int maxResults, const QString &expansions)
{
    auto params = std::make_shared<TitlesParams>();
    params->setNetflixId(titleUrl);
    params->expandItem = expansion;
    params->retrieveExpansionOnly = true;
    params->setStartIndex(startIndex);
    params->setMaxResults(maxResults);
    params->setExpansions(expansions);
    run(params, TITLE_SERVICE);
}

// A null title is passed on as an empty id instead of being dereferenced.
void TitlesService::getTitleExpansion(const std::shared_ptr<CatalogItemVO> &title, const QString &expansion,
                                      int startIndex, int maxResults, const QString &expansions)
{
    getTitleExpansionByNetflixId(title ? title->netflixId() : QString(), expansion, startIndex, maxResults, expansions);
}

void TitlesService::getTitleById(const QString &titleUrl, const QString &expansions)
{
    auto params = std::make_shared<TitlesParams>();
    params->setNetflixId(titleUrl);
    params->setExpansions(expansions);
    run(params, TITLE_SERVICE);
}

// Sets only the title, not an id; run takes the address from the title when the record's own id is
// empty.
void TitlesService::getTitleDetails(const std::shared_ptr<CatalogItemVO> &title)
{
    auto params = std::make_shared<TitlesParams>();
    params->title = title;
    run(params, TITLE_SERVICE);
}

// The genre is stored as plain text. run doubles its quotes and percent-encodes it, so a caller
// that encodes it first would have it encoded twice.
void TitlesService::getTitlesByGenre(const QString &genre, int startIndex, int maxResults, const QString &filter,
                                     const QString &orderBy, const QString &expansions)
{
    auto params = std::make_shared<TitlesParams>();
    params->genre = genre;
    params->setStartIndex(startIndex);
    params->setMaxResults(maxResults);
    params->setFilter(filter);
    params->setOrderBy(orderBy);
    params->setExpansions(expansions);
    run(params, GENRE_SERVICE);
}

void TitlesService::getTitlesByAdvancedSearch(const QString &term, int startIndex, int maxResults,
                                              const QString &filter, const QString &orderBy, const QString &expansions)
{
    auto params = std::make_shared<TitlesParams>();
    params->term = term;
    params->setStartIndex(startIndex);
    params->setMaxResults(maxResults);
    params->setFilter(filter);
    params->setOrderBy(orderBy);
    params->setExpansions(expansions);
    run(params, ADVANCED_TITLE_SERVICE);
}

// These five entry points fix the type and leave the rest to run, which also accepts null
// parameters.
void TitlesService::autoCompleteService(std::shared_ptr<ParamsBase> params) { run(std::move(params), AUTOCOMPLETE_SERVICE); }
void TitlesService::catalogService(std::shared_ptr<ParamsBase> params) { run(std::move(params), CATALOG_SERVICE); }
void TitlesService::titleService(std::shared_ptr<ParamsBase> params) { run(std::move(params), TITLE_SERVICE); }
void TitlesService::genreService(std::shared_ptr<ParamsBase> params) { run(std::move(params), GENRE_SERVICE); }
void TitlesService::advancedTitleService(std::shared_ptr<ParamsBase> params) { run(std::move(params), ADVANCED_TITLE_SERVICE); }

void TitlesService::send(std::shared_ptr<ParamsBase> params)
{
    // The base call comes first because the branches below read type(). It gets its own copy of
    // the pointer, so params can still be moved into the chosen branch.
    ServiceBase::send(params);
    if (type() == AUTOCOMPLETE_SERVICE)
        autoCompleteService(std::move(params));
    else if (type() == CATALOG_SERVICE)
        catalogService(std::move(params));
    else if (type() == GENRE_SERVICE)
        genreService(std::move(params));
    else if (type() == ADVANCED_TITLE_SERVICE)
        advancedTitleService(std::move(params));
    else
        titleService(std::move(params));
}

void TitlesService::run(std::shared_ptr<ParamsBase> params, const QString &type)
{
    // A fresh record is made only when there is neither a new one nor an earlier request. If an
    // earlier request exists, the null goes on to determineParams.
    if (!params && !request)
        params = std::make_shared<TitlesParams>();
    auto record = determineParams(std::move(params), type);
    // Null when the caller passed another kind of ParamsBase, so each use of titles below is
    // guarded.
    auto *titles = dynamic_cast<TitlesParams *>(record.get());
    std::shared_ptr<ParamsBase> sent = record;
    QString address;
    if (type == AUTOCOMPLETE_SERVICE) {
        address = TITLES_AUTOCOMPLETE_URL();
    } else if (type == CATALOG_SERVICE) {
        address = TITLES_CATALOG_URL();
    } else if (type == TITLE_SERVICE) {
        // A title's id is itself the address to fetch, so no base is put before it.
        address = record->netflixId();
        if (titles) {
            // The title is identified by its address, so a search term left in the record is
            // dropped. This changes the record itself, unlike the advanced query below, which
            // works on a copy.
            titles->term.clear();
            if (address.isEmpty() && titles->title)
                address = titles->title->netflixId();
            if (titles->retrieveExpansionOnly && !titles->expandItem.isEmpty()) {
                // The '@' is taken out of a copy, because expansionResult later compares the
                // record's untouched expandItem with the expansion constants. For an address T, an
                // expandItem of "@x" gives T/x; only the first '@' goes.
                QString part = titles->expandItem;
                const qsizetype at = part.indexOf(u'@');
                if (at >= 0)
                    part.remove(at, 1);
                address += u'/' + part;
            }
        }
    } else if (type == GENRE_SERVICE) {
        // The key travels inside one path segment: its quotes doubled, then percent-encoded.
        address = TITLES_GENRE_URL() + u"('"_s + URLEncoding::encode(doubledQuotes(titles ? titles->genre : QString()))
                  + u"')/Titles/?"_s;
    } else {
        address = ADVANCED_TITLES_CATALOG_URL();
        // The caller's record keeps its own filter, so sending it again does not nest the term test.
        if (titles) {
            // With a filter F and a term test T, the copy carries "T and (F)" while the record
            // keeps F. Writing the result back would make a second send carry "T and (T and (F))".
            auto copy = std::make_shared<TitlesParams>(*titles);
            copy->setFilter(advancedFilter(titles->term, titles->filter()));
            sent = copy;
        }
    }
    handleServiceLoading(address, sent);
}

void TitlesService::handleServiceLoading(const QString &address, std::shared_ptr<ParamsBase> params)
{
    ServiceBase::handleServiceLoading(address, params);
    // Without a consumer key no loader is created, and this applies to the OData types too.
    if (!checkForConsumerKey())
        return;
    // A title's address may come from an answer; the pipeline refuses one off the API's origin.
    createLoader(address, params, {}, isOdata(type()) ? ODATA_REQUEST_METHOD : GET_REQUEST_METHOD);
}

void TitlesService::formatAndDispatch(const Answer &answer)
{
    ServiceBase::formatAndDispatch(answer);
    const pugi::xml_node root = answer->document_element();
    // Points into request, which the base class holds, and is null if that record is not a
    // TitlesParams.
    const auto *titles = dynamic_cast<const TitlesParams *>(request.get());
    QVariant result;
    if (type() == AUTOCOMPLETE_SERVICE) {
        QList<std::shared_ptr<AutoCompleteItemVO>> items;
        V2::forEachElement(root, "autocomplete_item", [&](const pugi::xml_node &node) {
            auto item = std::make_shared<AutoCompleteItemVO>();
            // pugixml returns an empty value for a missing child or attribute, so an item without
            // a short title is still listed, with empty text.
            item->title = QString::fromUtf8(node.child(V2::TITLE).attribute("short").value());
            items.append(std::move(item));
        });
        result = QVariant::fromValue(items);
    } else if (type() == CATALOG_SERVICE) {
        // Versions 1 and 2 name and lay out their entries differently, so each has its own reader;
        // both give a list of CatalogItemVO.
        if (request->version() == u"2.0") {
            result = QVariant::fromValue(V2::handleEntries<CatalogItemVO>(answer, root, "catalog_item"));
        } else {
            QList<std::shared_ptr<CatalogItemVO>> items;
            V2::forEachElement(*answer, NetflixXMLUtilV1::CATALOG_TITLE, [&](const pugi::xml_node &node) {
                items.append(NetflixXMLUtilV1::handleXMLToCatalogItemVO(node));
            });
            result = QVariant::fromValue(items);
        }
    } else if (type() == TITLE_SERVICE) {
        // The same condition under which run appended the expansion to the address, so the reader
        // matches what was fetched. Change the two together.
        if (titles && titles->retrieveExpansionOnly && !titles->expandItem.isEmpty())
            result = expansionResult(answer, titles->expandItem);
        else
            result = QVariant::fromValue(QList<std::shared_ptr<CatalogItemVO>>{V2::handleXMLToCatalogItemVO(root)});
    } else {
        // The index and page size are those asked for in the request; only the total comes from
        // the feed.
        setCurrentIndex(request->startIndex());
        setResultsPerPage(request->maxResults());
        setNumberOfResults(NetflixOdataUtil::handleCount(root));
        // Only the feed's own entries are titles: an expanded property inlines entries of its own.
        QList<std::shared_ptr<CatalogItemVO>> items;
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
            if (NetflixOdataUtil::isNamed(child, NetflixOdataUtil::ENTRY))
                items.append(NetflixOdataUtil::handleOdataToCatalogItemModel(child));
        }
        result = QVariant::fromValue(items);
    }
    // Stored before dispatching, so the last result is already in place when listeners are told.
    setLastNetflixResult(result);
    dispatchResult(result, type(), answer);
}

// Picks the reader by exact comparison with the CatalogItemVO constants. Most branches search from
// the document node, so the document element is itself within the searched tree.
QVariant TitlesService::expansionResult(const Answer &answer, const QString &expansion)
{
    const pugi::xml_document &document = *answer;
    using C = CatalogItemVO;
    const pugi::xml_node root = document.document_element();
    if (expansion == C::EXPAND_SYNOPSIS)
        return QStringList{V2::handleStringNode(root)};
    if (expansion == C::EXPAND_FORMATS)
        return QVariant::fromValue(each(document, "availability", &V2::handleFormatAvailability));
    if (expansion == C::EXPAND_SCREEN_FORMATS)
        return QVariant::fromValue(each(document, "screen_format", &V2::handleScreenFormat));
    if (expansion == C::EXPAND_CAST || expansion == C::EXPAND_DIRECTORS)
        return QVariant::fromValue(each(document, V2::PERSON, &V2::handlePerson));
    if (expansion == C::EXPAND_LANGUAGES_AND_AUDIO) {
        QList<std::shared_ptr<LangaugeFormatVO>> languages;
        V2::forEachElement(document, "language_audio_format", [&](const pugi::xml_node &node) {
            languages.append(V2::handleLanguageAudioFormat(node, true));
        });
        return QVariant::fromValue(languages);
    }
    if (expansion == C::EXPAND_SEASONS || expansion == C::EXPAND_EPISODES || expansion == C::EXPAND_DISCS) {
        QList<std::shared_ptr<CatalogItemVO>> items;
        // Walks only the direct children of the root and takes one title from each. Text and
        // comment nodes are skipped, and a child without a title adds nothing, so the list may be
        // shorter than the number of children.
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (const pugi::xml_node title = V2::findElement(child, V2::CATALOG_TITLE))
                items.append(V2::handleCatalogTitle(std::make_shared<CatalogItemVO>(), title));
        }
        return QVariant::fromValue(items);
    }
    if (expansion == C::EXPAND_SIMILARS)
        return QVariant::fromValue(V2::handleEntries<CatalogItemVO>(answer, document, "similars_item"));
    if (expansion == C::EXPAND_BONUS_MATERIALS)
        return QVariant::fromValue(each(document, V2::LINK, &V2::handleLink));
    if (expansion == C::EXPAND_AWARDS) {
        // Two passes keep the groups apart whatever their order in the document: winner A followed
        // by nominee B gives B, A.
        QList<std::shared_ptr<AwardVO>> awards;
        V2::forEachElement(document, "award_nominee", [&](const pugi::xml_node &node) { awards.append(V2::handleAwardNominees(node)); });
        V2::forEachElement(document, "award_winner", [&](const pugi::xml_node &node) { awards.append(V2::handleAwardsWinners(node)); });
        return QVariant::fromValue(awards);
    }
    // An expansion not matched above still yields a valid, empty list, which formatAndDispatch
    // stores and dispatches like any other result.
    return QVariantList();
}
