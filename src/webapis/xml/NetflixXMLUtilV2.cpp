/*
 * Turns elements of version 2 answers into record objects. Most public handle methods build a
 * short-lived Reader on the current vocabulary and call one of its methods; entrySource instead
 * keeps a Reader together with the document, so that entries can be read later, one at a time.
 * Inside Reader, entry() walks the children of a list entry and catalogTitle() those of the title
 * inlined in it, both choosing fields by the relation or scheme that the vocabulary recognises.
 * Numbers, dates and booleans pass through the static text readers near the end, which answer
 * unreadable text with a fixed result instead of failing.
 */
#include "webapis/xml/NetflixXMLUtilV2.h"

#include "webapis/xml/TextMap.h"

#include <QAnyStringView>
#include <QTimeZone>
#include <QUtf8StringView>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace {

using Relation = ApiVocabulary::Relation;
using Scheme = ApiVocabulary::Scheme;

// Returns the shared pointer itself by reference, so that setBases can replace the vocabulary and
// entrySource can take a share in it. Until bases are set, a default-constructed vocabulary is in
// use.
std::shared_ptr<const ApiVocabulary> &currentVocabulary()
{
    static std::shared_ptr<const ApiVocabulary> vocabulary = std::make_shared<const ApiVocabulary>();
    return vocabulary;
}

// Missing attributes and elements read as the empty text, which is not a null string.
const QString &emptyText()
{
    static const QString empty = QStringLiteral("");
    return empty;
}

// The argument must not be null, as its first byte is read at once. pugixml keeps to this by
// returning "" for missing names and values.
QString text(const char *utf8)
{
    return *utf8 ? QString::fromUtf8(utf8) : emptyText();
}


// A fixed set of characters, so the result does not depend on the application's locale as that of
// the C library's isspace does.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// True for the empty text as well as for one made only of white space.
bool isBlank(const char *text)
{
    while (isSpace(*text))
        ++text;
    return !*text;
}

// Inline, and stops at the first difference: names are compared with literals all the time.
inline bool eq(const char *text, const char *literal)
{
    // A text shorter than the literal stops the loop at its terminating zero, which differs from
    // the literal's character, so nothing is read past the end. A longer one gets through the loop
    // and fails the last test: "links" against "link" ends at the "s".
    for (; *literal; ++text, ++literal) {
        if (*text != *literal)
            return false;
    }
    return *text == 0;
}

// Compares the name alone. Text and null nodes have an empty name in pugixml, but a processing
// instruction has a real one, which is why childElement asks isElement as well.
bool is(const pugi::xml_node &node, const char *name)
{
    return eq(node.name(), name);
}

// The attribute's value, or the empty text.
const char *attr(const pugi::xml_node &node, const char *name)
{
    // The pointer leads into the document's own memory and is good only while the document lives
    // and the attribute is unchanged. It is never null: a missing attribute, or a null node, gives
    // "".
    return node.attribute(name).value();
}

QString attribute(const pugi::xml_node &node, const char *name)
{
    return text(attr(node, name));
}

// The attributes a reader takes from a link element.
struct LinkAttributes
{
    explicit LinkAttributes(const pugi::xml_node &node)
        : href(attr(node, "href")), rel(attr(node, "rel")), title(attr(node, "title"))
    {
    }
    // Borrowed from the document, not copied; a QString is made only for the values that end up in
    // a record.
    const char *href;
    const char *rel;
    const char *title;
};

// And from a category element.
struct CategoryAttributes
{
    explicit CategoryAttributes(const pugi::xml_node &node)
        : scheme(attr(node, "scheme")), label(attr(node, "label")), term(attr(node, "term"))
    {
    }
    const char *scheme;
    const char *label;
    const char *term;
};

bool isElement(const pugi::xml_node &node)
{
    return node.type() == pugi::node_element;
}

// Passes over the white space and comments that may stand before the first element. Returns a null
// node when there is no element.
pugi::xml_node firstElement(const pugi::xml_node &node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (isElement(child))
            return child;
    }
    return {};
}

// First match among the direct children, else a null node, which can still be asked for attributes
// and children and yields empty ones.
pugi::xml_node childElement(const pugi::xml_node &node, const char *name)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (is(child, name) && isElement(child))
            return child;
    }
    return {};
}

bool hasChild(const pugi::xml_node &node, const char *name)
{
    return bool(childElement(node, name));
}

std::string_view view(const char *utf8)
{
    return std::string_view(utf8);
}

bool isRating(Scheme kind)
{
    return kind == Scheme::MpaaRatings || kind == Scheme::TvRatings;
}

bool isTitleFormatOrState(Scheme kind)
{
    return kind == Scheme::TitleFormat || kind == Scheme::TitleState;
}

// One string per distinct short text of an answer (labels, terms, link titles): they repeat in
// every entry, and sharing them saves an allocation and a conversion each time. Lives for one call.
class TextPool
{
public:
    const QString &operator()(const char *utf8)
    {
        // The empty text bypasses the map and gets the shared string that is empty but not null.
        if (!*utf8)
            return emptyText();
        const std::string_view key(utf8);
        // The conversion runs only when the key is new. Later uses of the same bytes get a copy of
        // the stored QString, which shares its data.
        return _texts.findOrAdd(key, [&] { return QString::fromUtf8(key.data(), qsizetype(key.size())); });
    }

private:
    TextMap<QString> _texts{64}; // keys point into the document
};

// A link element read once: its attributes and its relation, with the vocabulary's own text of a
// known relation.
struct LinkElement
{
    pugi::xml_node node;
    LinkAttributes attributes;
    Relation kind;
    // Null when the relation is not a known one; otherwise it points to a text owned by the
    // vocabulary.
    const QString *knownRel;
};

// The readers of one call: the vocabulary and the pool of that call.
class Reader
{
public:
    // Only a reference is kept, so the vocabulary has to outlive the reader.
    explicit Reader(const ApiVocabulary &vocabulary) : v(vocabulary) { }

    // With titleIdKnown, the record's netflixId is the one take() gives, and is kept.
    void entry(const pugi::xml_node &node, CatalogItemVO &record, bool titleIdKnown = false);
    CatalogItemVO::TakenIds take(const pugi::xml_node &node);
    void catalogTitle(const pugi::xml_node &node, CatalogItemVO &record, QueueItemVO *queueItem, bool readId);
    std::shared_ptr<LinkItemVO> link(const pugi::xml_node &node, int depth = 0);
    std::shared_ptr<LinkItemVO> link(const LinkElement &element, int depth = 0);
    std::shared_ptr<CategoryItemVO> category(const pugi::xml_node &node, Scheme &kind, const char *&rawScheme);
    std::shared_ptr<CategoryItemVO> category(const pugi::xml_node &node, Scheme &kind);
    std::shared_ptr<TitleStateVO> titleState(const pugi::xml_node &node);
    std::shared_ptr<PersonVO> person(const pugi::xml_node &node);
    std::shared_ptr<FormatAvailabilityVO> formatAvailability(const pugi::xml_node &node);
    std::shared_ptr<ScreenFormatVO> screenFormat(const pugi::xml_node &node);
    std::shared_ptr<SubtitleVO> subtitle(const pugi::xml_node &node);
    std::shared_ptr<LangaugeFormatVO> language(const pugi::xml_node &node, bool native);
    template <class Award>
    std::shared_ptr<Award> award(const pugi::xml_node &node);

private:
    const QString &pooled(const pugi::xml_node &node, const char *name) { return _pool(attr(node, name)); }
    Relation relation(const pugi::xml_node &node, QString *rel = nullptr);
    LinkElement linkElement(const pugi::xml_node &node) const;
    Scheme scheme(const pugi::xml_node &node) { return v.scheme(view(attr(node, "scheme"))); }
    void categoryOfTitle(const pugi::xml_node &node, CatalogItemVO &record, QueueItemVO *queueItem);
    void applyCategory(CatalogItemVO &record, QueueItemVO *queueItem, const CategoryItemVO &category, Scheme kind,
                       const char *rawScheme);
    void boxArt(const pugi::xml_node &link, CatalogItemVO &record);
    void linkList(const LinkElement &element, const char *content, std::shared_ptr<LinkItemVO> &field,
                  SharedList<LinkItemVO> &list);
    void formats(const LinkElement &element, CatalogItemVO &record);
    void awards(const LinkElement &element, CatalogItemVO &record);
    void formatDetail(const pugi::xml_node &node, FormatAvailabilityVO &format, bool &native);
    void titleStateItem(const pugi::xml_node &node, TitleStateVO &state);

    const ApiVocabulary &v;
    TextPool _pool;
};

// Classifies the rel attribute and, if asked, also hands out its text: the vocabulary's string for
// a known relation, else a pooled copy of the raw value. Callers that need just the kind pass no
// rel and so cause no conversion.
Relation Reader::relation(const pugi::xml_node &node, QString *rel)
{
    const char *raw = attr(node, "rel");
    const QString *known = nullptr;
    const Relation kind = v.relation(view(raw), &known);
    if (rel)
        *rel = known ? *known : _pool(raw);
    return kind;
}

// Looks the relation up once and keeps the result, so that a caller can first branch on the kind
// and then build the link from the same element without a second lookup.
LinkElement Reader::linkElement(const pugi::xml_node &node) const
{
    LinkElement element{node, LinkAttributes(node), Relation::Other, nullptr};
    element.kind = v.relation(view(element.attributes.rel), &element.knownRel);
    return element;
}

std::shared_ptr<LinkItemVO> Reader::link(const pugi::xml_node &node, int depth)
{
    return link(linkElement(node), depth);
}

// The link's first child element is its content: the element's name becomes expansionTitle, and
// the links directly inside it are read the same way, one level deeper. Links further down are not
// collected here. expansion is not made when there is no content, and is an empty list when the
// content holds no links.
std::shared_ptr<LinkItemVO> Reader::link(const LinkElement &element, int depth)
{
    auto link = std::make_shared<LinkItemVO>();
    link->rel = element.knownRel ? *element.knownRel : _pool(element.attributes.rel);
    link->url = text(element.attributes.href);
    link->title = _pool(element.attributes.title);
    const pugi::xml_node content = firstElement(element.node);
    // Bounds the recursion, so however deeply an answer nests its links, the stack used stays
    // limited. At the limit the link keeps its own attributes and gets no expansion.
    if (content && depth < NetflixXMLUtilV2::MaxExpansionDepth) {
        link->expansionTitle = _pool(content.name());
        link->expansion = makeSharedList<LinkItemVO>();
        for (pugi::xml_node child = content.first_child(); child; child = child.next_sibling()) {
            // this-> is needed because the local variable link hides the method of that name.
            if (is(child, NetflixXMLUtilV2::LINK) && isElement(child))
                link->expansion->append(this->link(child, depth + 1));
        }
    }
    return link;
}

// Besides the category it returns the scheme's kind and its raw text. applyCategory needs the raw
// text to recognise genre schemes that the vocabulary does not know as a whole.
std::shared_ptr<CategoryItemVO> Reader::category(const pugi::xml_node &node, Scheme &kind, const char *&rawScheme)
{
    auto category = std::make_shared<CategoryItemVO>();
    const CategoryAttributes attributes(node);
    rawScheme = attributes.scheme;
    const QString *known = nullptr;
    kind = v.scheme(view(rawScheme), &known);
    category->scheme = known ? *known : _pool(rawScheme);
    category->label = _pool(attributes.label);
    // Label and term are often equal; then the label's string is shared without a second look into
    // the pool.
    category->term = eq(attributes.term, attributes.label) ? category->label : _pool(attributes.term);
    return category;
}

std::shared_ptr<CategoryItemVO> Reader::category(const pugi::xml_node &node, Scheme &kind)
{
    const char *rawScheme = nullptr;
    return category(node, kind, rawScheme);
}

// The category rule of a title record; the first matching row applies.
void Reader::applyCategory(CatalogItemVO &record, QueueItemVO *queueItem, const CategoryItemVO &category, Scheme kind,
                           const char *rawScheme)
{
    // A genre is recognised by its known scheme or, for an unknown scheme, by a test on the raw
    // text, which is broader than the whole match in version 1. A rating labelled "null" falls
    // past its branch, and as the later branches ask for other kinds, it leaves the rating as it
    // was.
    if (kind == Scheme::Genres || (kind == Scheme::Other && v.containsGenresScheme(view(rawScheme))))
        record.genres()->append(category.label);
    else if (isRating(kind) && category.label != u"null")
        record.rating() = category.label;
    else if (queueItem && kind == Scheme::Availability)
        queueItem->availabilityLabel() = category.label;
    else if (queueItem && kind == Scheme::TitleFormat)
        queueItem->format() = category.label;
    else if (kind == Scheme::MaturityLevel)
        record.maturityLevel() = category.label;
}

void Reader::categoryOfTitle(const pugi::xml_node &node, CatalogItemVO &record, QueueItemVO *queueItem)
{
    Scheme kind;
    const char *rawScheme = nullptr;
    auto read = category(node, kind, rawScheme);
    // Must come before the move into the list, which leaves read null.
    applyCategory(record, queueItem, *read, kind, rawScheme);
    // entry() has already set the list, but handleCatalogTitle may pass a record that has none. An
    // existing list is extended, so the categories of an entry and of its inlined title end up
    // together.
    if (!record.categories())
        record.categories() = makeSharedList<CategoryItemVO>();
    // A title has a few (availability, format, rating, genres): room for them in one allocation.
    if (record.categories()->isEmpty())
        record.categories()->reserve(4);
    record.categories()->append(std::move(read));
}

void Reader::boxArt(const pugi::xml_node &link, CatalogItemVO &record)
{
    // The sizes are children of the link's first element, and each names its picture by relation.
    // Each address fills one field only, so the tiny and 88 fields are independent here, unlike in
    // version 1. A size of another relation leaves field null and is skipped.
    const pugi::xml_node sizes = firstElement(link);
    for (pugi::xml_node size = sizes.first_child(); size; size = size.next_sibling()) {
        QString *field = nullptr;
        switch (relation(size)) {
        case Relation::BoxArtTiny: field = &record.boxArtTiny(); break;
        case Relation::BoxArtSmall: field = &record.boxArtSmall(); break;
        case Relation::BoxArtLarge: field = &record.boxArtLarge(); break;
        case Relation::BoxArt88: field = &record.boxArt88(); break;
        case Relation::BoxArt124: field = &record.boxArt124(); break;
        case Relation::BoxArt150: field = &record.boxArt150(); break;
        default: break;
        }
        if (field)
            *field = attribute(size, "href");
    }
}

// The link into field and, when it carries its content, every link below it into list.
void Reader::linkList(const LinkElement &element, const char *content, std::shared_ptr<LinkItemVO> &field,
                      SharedList<LinkItemVO> &list)
{
    // The link is stored even without content; the list is then left alone. With content the list
    // is replaced, so a reused record does not gather links of two answers.
    field = link(element);
    if (!hasChild(element.node, content))
        return;
    list = makeSharedList<LinkItemVO>();
    NetflixXMLUtilV2::forEachElement(element.node, NetflixXMLUtilV2::LINK,
                                     [&](const pugi::xml_node &element) { list->append(link(element)); });
}

// The link is stored first, then the list if a delivery_formats child is present, and last the
// flags, which depend on the finished list. A record can have several flags set at once, one for
// each label found.
void Reader::formats(const LinkElement &element, CatalogItemVO &record)
{
    using U = NetflixXMLUtilV2;
    record.formats() = link(element);
    if (!hasChild(element.node, "delivery_formats"))
        return;
    record.formatsList() = makeSharedList<FormatAvailabilityVO>();
    U::forEachElement(element.node, "availability", [&](const pugi::xml_node &availability) {
        record.formatsList()->append(formatAvailability(availability));
    });
    // Only ever set here, never cleared.
    for (const auto &format : std::as_const(*record.formatsList())) {
        if (format->label == U::TITLE_FORMAT_INSTANT)
            record.isInstant() = true;
        else if (format->label == U::TITLE_FORMAT_DVD)
            record.isDvd() = true;
        else if (format->label == U::TITLE_FORMAT_BLURAY)
            record.isBluray() = true;
    }
}

// Each award object is shared by the list of its own sort and by awardsList. The sorted lists are
// made at their first element, so a title without nominations gets no nominee list from here.
void Reader::awards(const LinkElement &element, CatalogItemVO &record)
{
    const pugi::xml_node &node = element.node;
    record.awards() = link(element);
    if (!hasChild(node, "awards"))
        return;
    // All wins, then all nominations.
    record.awardsList() = makeSharedList<AwardVO>();
    NetflixXMLUtilV2::forEachElement(node, "award_winner", [&](const pugi::xml_node &element) {
        if (!record.awardsWinnerList())
            record.awardsWinnerList() = makeSharedList<AwardWinnerVO>();
        auto winner = award<AwardWinnerVO>(element);
        record.awardsWinnerList()->append(winner);
        record.awardsList()->append(std::move(winner));
    });
    NetflixXMLUtilV2::forEachElement(node, "award_nominee", [&](const pugi::xml_node &element) {
        if (!record.awardsNomineeList())
            record.awardsNomineeList() = makeSharedList<AwardNomineeVO>();
        auto nominee = award<AwardNomineeVO>(element);
        record.awardsNomineeList()->append(nominee);
        record.awardsList()->append(std::move(nominee));
    });
}

// Reads the children of a catalog title. Links of a relation not handled here are dropped rather
// than put into the record's links, which is what entry() does with its own. queueItem is the same
// record seen as a queue entry, or null, and matters only to the category rules.
void Reader::catalogTitle(const pugi::xml_node &node, CatalogItemVO &record, QueueItemVO *queueItem, bool readId)
{
    using U = NetflixXMLUtilV2;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        const char *name = child.name();
        if (eq(name, U::LINK)) {
            const LinkElement element = linkElement(child);
            switch (element.kind) {
            case Relation::BoxArt:
                boxArt(child, record);
                break;
            case Relation::Synopsis:
                record.synopsis() = link(element);
                record.synopsisString() = U::handleStringNode(childElement(child, "synopsis"));
                break;
            case Relation::SynopsisShort:
                record.shortSynopsis() = link(element);
                record.synopsisShortString() = U::handleStringNode(childElement(child, "short_synopsis"));
                break;
            case Relation::ScreenFormats:
                record.screenFormats() = link(element);
                if (hasChild(child, "screen_formats")) {
                    record.screenFormatsList() = makeSharedList<ScreenFormatVO>();
                    U::forEachElement(child, "screen_format", [&](const pugi::xml_node &format) {
                        record.screenFormatsList()->append(screenFormat(format));
                    });
                }
                break;
            case Relation::Cast:
                // The second argument names the child that shows the link was sent with its
                // content. The titles further down use "catalog_titles" in the same way.
                linkList(element, "people", record.cast(), record.castList());
                break;
            case Relation::Directors:
                linkList(element, "people", record.directors(), record.directorList());
                break;
            case Relation::Similars:
                linkList(element, "catalog_titles", record.similars(), record.similarsList());
                break;
            case Relation::Discs:
                linkList(element, "catalog_titles", record.discs(), record.discsList());
                break;
            case Relation::Seasons:
                linkList(element, "catalog_titles", record.seasons(), record.seasonsList());
                break;
            case Relation::Episodes:
                linkList(element, "catalog_titles", record.episodes(), record.episodesList());
                break;
            case Relation::FormatAvailability:
                formats(element, record);
                break;
            case Relation::Awards:
                awards(element, record);
                break;
            case Relation::TinyUrl:
                record.tinyUrl() = link(element);
                break;
            default:
                break;
            }
        } else if (eq(name, U::CATEGORY)) {
            categoryOfTitle(child, record, queueItem);
        } else if (eq(name, U::ID)) {
            // entry() passes false, as there the link's address is the id. handleCatalogTitle
            // passes true, since a title read by itself has no such link around it.
            if (readId)
                record.netflixId() = U::handleStringNode(child);
        } else if (eq(name, U::TITLE)) {
            record.titleShort() = attribute(child, "short");
            record.titleRegular() = attribute(child, "regular");
        } else if (eq(name, U::AVERAGE_RATING)) {
            record.averageRating() = U::handleNumber(child);
        } else if (eq(name, U::RELEASE_YEAR)) {
            record.releaseYear() = U::handleNumber(child);
        } else if (eq(name, U::SEQUENCE)) {
            record.sequence() = U::handleInt(child);
        } else if (eq(name, U::SEASON_NUMBER)) {
            record.seasonNumber() = U::handleInt(child);
        }
    }
}

void Reader::entry(const pugi::xml_node &node, CatalogItemVO &record, bool titleIdKnown)
{
    using U = NetflixXMLUtilV2;
    // The kind decides which children apply; looked up once per entry. The kinds are separate
    // branches below CatalogItemVO, so a record is at most one of them (a rental entry is also an
    // at-home entry): a cast that fails costs more than one that finds, and is tried only as needed.
    auto *queueItem = dynamic_cast<QueueItemVO *>(&record);
    // Each cast is tried only while the earlier ones have failed, and the rental cast only after
    // the at-home one succeeded. If a new kind derives from one of these, the chain has to be
    // checked again.
    auto *ratingsItem = queueItem ? nullptr : dynamic_cast<RatingsItemVO *>(&record);
    auto *atHomeItem = queueItem || ratingsItem ? nullptr : dynamic_cast<AtHomeItemVO *>(&record);
    auto *rentalItem = atHomeItem ? dynamic_cast<RentalHistoryItemVO *>(atHomeItem) : nullptr;

    // Fresh lists, so reading into a used record does not add to old categories and links. The
    // loop below appends to links() without a null check and relies on this.
    record.categories() = makeSharedList<CategoryItemVO>();
    record.links() = makeSharedList<LinkItemVO>();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        const char *name = child.name();
        if (eq(name, U::LINK)) {
            const LinkElement element = linkElement(child);
            if (element.kind == Relation::Title) {
                // The link's address wins over the inlined title's own id, so that one is not read.
                if (const pugi::xml_node title = firstElement(child))
                    catalogTitle(title, record, queueItem, false);
                // Skipped when the caller already holds the id that take() found. Otherwise the
                // last title link wins, as it does in take().
                if (!titleIdKnown)
                    record.netflixId() = text(element.attributes.href);
                // A title link is not listed among the record's links.
                continue;
            }
            auto other = link(element);
            // The address is read before the move below, which empties other.
            if (element.kind == Relation::SeriesTitle)
                record.groupId() = other->url;
            record.links()->append(std::move(other));
        } else if (eq(name, U::CATEGORY)) {
            categoryOfTitle(child, record, queueItem);
        } else if (eq(name, U::ID)) {
            record.id() = U::handleStringNode(child);
        } else if (eq(name, U::RUNTIME)) {
            // The running time comes from the entry itself; catalogTitle does not read one. The
            // average rating may be given in both places, and then the later one in the document
            // stands.
            record.runtime() = U::handleNumber(child);
        } else if (eq(name, U::AVERAGE_RATING)) {
            record.averageRating() = U::handleNumber(child);
        } else if (ratingsItem && eq(name, U::USER_RATING)) {
            ratingsItem->userRating() = U::handleUserRating(child);
        } else if (ratingsItem && eq(name, U::PREDICTED_RATING)) {
            ratingsItem->predictedRating() = U::handleNumber(child);
        } else if (queueItem && eq(name, U::POSITION_NODE)) {
            queueItem->queuePosition() = U::handleNumber(child);
        } else if (queueItem && eq(name, U::UPDATED_NODE)) {
            queueItem->lastUpdated() = U::handleDate(child);
        } else if (atHomeItem && eq(name, U::SHIPPED_DATE)) {
            atHomeItem->shippedDate() = U::handleDate(child);
        } else if (atHomeItem && eq(name, U::ESTIMATED_ARRIVAL_DATE)) {
            atHomeItem->estimatedArrivalDate() = U::handleDate(child);
        } else if (rentalItem && eq(name, U::WATCHED_DATE)) {
            rentalItem->watchedDate() = U::handleDate(child);
        } else if (rentalItem && eq(name, U::RETURNED_DATE)) {
            rentalItem->returnedDate() = U::handleDate(child);
        } else if (rentalItem && eq(name, U::VIEWED_TIME)) {
            rentalItem->viewedTime() = U::handleStringNode(child);
        }
    }
    // netflixId first, since groupId builds on it. In a new record with id X and a title link to T
    // but no series link, netflixId and groupId become T and id stays X.
    if (record.netflixId().isEmpty())
        record.netflixId() = record.id();
    if (record.groupId().isEmpty())
        record.groupId() = record.netflixId();
}

// The ids as entry() sets them, from the entry's own children alone: the last id child, and the
// last title link's address, else that id.
CatalogItemVO::TakenIds Reader::take(const pugi::xml_node &node)
{
    using U = NetflixXMLUtilV2;
    // This has to choose the ids by the same rules as entry(), which skips setting netflixId when
    // told that it is known. A change to the rule in one place must be made in the other.
    CatalogItemVO::TakenIds ids;
    pugi::xml_node title;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        const char *name = child.name();
        if (eq(name, U::LINK)) {
            // Overwritten by each further match, so the last title link counts.
            if (relation(child) == Relation::Title)
                title = child;
        } else if (eq(name, U::ID)) {
            // Only the element's handle is kept, with no text converted. It is valid as long as
            // the document is.
            ids.id = child.internal_object();
        }
    }
    if (title)
        ids.netflixId = attribute(title, "href");
    // An empty address counts like a missing link and falls back on the id text. With no id
    // either, the result is an empty string.
    if (ids.netflixId.isEmpty())
        ids.netflixId = ids.id ? U::handleStringNode(pugi::xml_node(ids.id)) : QString();
    return ids;
}

// The label of the node names the language, and those of its child elements name the audio
// formats. audioFormats is set even when there are none, so it can be read without a null check.
std::shared_ptr<LangaugeFormatVO> Reader::language(const pugi::xml_node &node, bool native)
{
    auto language = std::make_shared<LangaugeFormatVO>();
    language->language = pooled(node, "label");
    language->audioFormats = std::make_shared<QStringList>();
    for (pugi::xml_node audio = node.first_child(); audio; audio = audio.next_sibling()) {
        if (isElement(audio))
            language->audioFormats->append(pooled(audio, "label"));
    }
    language->isLangaugeNative = native;
    return language;
}

std::shared_ptr<SubtitleVO> Reader::subtitle(const pugi::xml_node &node)
{
    auto subtitle = std::make_shared<SubtitleVO>();
    subtitle->label = pooled(node, "label");
    subtitle->scheme = pooled(node, "scheme");
    subtitle->term = pooled(node, "term");
    // The node's own scheme is stored as text above; what it means is told by the categories
    // nested in it. One marks the subtitle as primary, another gives its language code, and the
    // last code read stands.
    NetflixXMLUtilV2::forEachNested(node, NetflixXMLUtilV2::CATEGORY, [&](const pugi::xml_node &category) {
        const Scheme kind = scheme(category);
        if (kind == Scheme::Narrative)
            subtitle->primary = true;
        else if (kind == Scheme::BcpCodes)
            subtitle->code = pooled(category, "label");
    });
    return subtitle;
}

// One child of a delivery format's category: its rating, quality, languages or subtitles.
void Reader::formatDetail(const pugi::xml_node &node, FormatAvailabilityVO &format, bool &native)
{
    if (is(node, NetflixXMLUtilV2::CATEGORY)) {
        const Scheme kind = scheme(node);
        if (isRating(kind))
            format.rating = pooled(node, "label");
        else if (kind == Scheme::Quality)
            format.quality = pooled(node, "label");
        return;
    }
    if (!is(node, NetflixXMLUtilV2::LINK))
        return;
    const LinkElement element = linkElement(node);
    if (element.kind == Relation::LanguagesAndAudio) {
        format.languagesAndAudio = link(element);
        if (!hasChild(node, "language_audio_format"))
            return;
        format.languagesAndAudioList = makeSharedList<LangaugeFormatVO>();
        for (pugi::xml_node group = node.first_child(); group; group = group.next_sibling()) {
            if (!is(group, "language_audio_format") || !isElement(group))
                continue;
            // The order of the entries counts. A flag labelled "true" followed by two languages
            // marks both as native, until another flag changes it; languages before the first flag
            // get the value passed in.
            for (pugi::xml_node entry = group.first_child(); entry; entry = entry.next_sibling()) {
                const Scheme entryKind = scheme(entry);
                if (entryKind == Scheme::IsLanguageNative)
                    native = eq(attr(entry, "label"), "true");
                else if (entryKind == Scheme::Languages)
                    format.languagesAndAudioList->append(language(entry, native));
            }
        }
    } else if (element.kind == Relation::SubtitleLanguages) {
        format.subtitlesAndLanguages = link(element);
        if (!hasChild(node, "subtitle_languages"))
            return;
        // One list for all groups of the link, made only when there is at least one group. A link
        // sent without content leaves the list unset.
        format.subtitlesAndLanguagesList = makeSharedList<SubtitleVO>();
        for (pugi::xml_node group = node.first_child(); group; group = group.next_sibling()) {
            if (!is(group, "subtitle_languages") || !isElement(group))
                continue;
            for (pugi::xml_node entry = group.first_child(); entry; entry = entry.next_sibling()) {
                if (isElement(entry))
                    format.subtitlesAndLanguagesList->append(subtitle(entry));
            }
        }
    }
}

std::shared_ptr<FormatAvailabilityVO> Reader::formatAvailability(const pugi::xml_node &node)
{
    auto format = std::make_shared<FormatAvailabilityVO>();
    // With no category child this reads a null node, and label, term and scheme become the empty
    // text.
    const CategoryAttributes category(childElement(node, NetflixXMLUtilV2::CATEGORY));
    format->label = _pool(category.label);
    format->term = _pool(category.term);
    const QString *known = nullptr;
    // Called only for the vocabulary's own text of the scheme; the kind it returns is not needed.
    v.scheme(view(category.scheme), &known);
    format->scheme = known ? *known : _pool(category.scheme);
    // An absent attribute leaves the date as the new object has it, and a text that is no number
    // gives an invalid one.
    if (const pugi::xml_attribute until = node.attribute("available_until"))
        format->availableUntil = NetflixXMLUtilV2::handleDateValue(until.value());
    if (const pugi::xml_attribute from = node.attribute("available_from"))
        format->availableFrom = NetflixXMLUtilV2::handleDateValue(from.value());
    // Holds for every language after an is-language-native category, within this format only.
    bool native = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (is(child, NetflixXMLUtilV2::CATEGORY)) {
            // The details are children of the category, while the runtime is its sibling.
            for (pugi::xml_node detail = child.first_child(); detail; detail = detail.next_sibling()) {
                formatDetail(detail, *format, native);
            }
        } else if (is(child, NetflixXMLUtilV2::RUNTIME)) {
            format->runtime = NetflixXMLUtilV2::handleNumber(child);
        }
    }
    return format;
}

std::shared_ptr<ScreenFormatVO> Reader::screenFormat(const pugi::xml_node &node)
{
    auto format = std::make_shared<ScreenFormatVO>();
    format->categories = makeSharedList<CategoryItemVO>();
    NetflixXMLUtilV2::forEachNested(node, NetflixXMLUtilV2::CATEGORY, [&](const pugi::xml_node &element) {
        Scheme kind;
        auto read = category(element, kind);
        if (kind == Scheme::TitleFormat)
            format->titleFormat = read->label;
        else if (kind == Scheme::ScreenFormat)
            format->screenFormat = read->label;
        // The label has to be taken before this move. When a scheme occurs twice, the later
        // category decides the field and the list holds both.
        format->categories->append(std::move(read));
    });
    return format;
}

template <class Award>
std::shared_ptr<Award> Reader::award(const pugi::xml_node &node)
{
    auto award = std::make_shared<Award>();
    // A missing year reads as the empty text and so gives 0.
    award->year = NetflixXMLUtilV2::handleInt(attr(node, "year"));
    if (const pugi::xml_node element = childElement(node, NetflixXMLUtilV2::CATEGORY)) {
        Scheme kind;
        award->category = category(element, kind);
    } else {
        // An award without a category still gets one, with all three texts empty, so callers can
        // read category without a null check.
        award->category = std::make_shared<CategoryItemVO>();
        award->category->scheme = award->category->label = award->category->term = emptyText();
    }
    return award;
}

void Reader::titleStateItem(const pugi::xml_node &node, TitleStateVO &state)
{
    auto item = std::make_shared<TitleStateItemVO>();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        // The first link whose relation contains "item" is the entry's own. Its address is used as
        // both url and queueId, and further links are not looked at.
        if (is(child, NetflixXMLUtilV2::LINK) && isElement(child)
            && std::strstr(attr(child, "rel"), "item") != nullptr) {
            item->url = item->queueId = attribute(child, "href");
            relation(child, &item->rel);
            item->title = attribute(child, "title");
            break;
        }
    }
    for (pugi::xml_node format = node.first_child(); format; format = format.next_sibling()) {
        if (!is(format, NetflixXMLUtilV2::FORMAT) || !isElement(format))
            continue;
        if (!item->formats)
            item->formats = makeSharedList<CategoryItemVO>();
        for (pugi::xml_node child = format.first_child(); child; child = child.next_sibling()) {
            if (is(child, NetflixXMLUtilV2::CATEGORY)) {
                Scheme kind;
                auto read = category(child, kind);
                // Two schemes count here, the title format and the title state, while version 1
                // takes only the first. The format terms set flags on both item and state, "Play"
                // on the state alone, and the queue terms on the item alone, where the last one
                // read stands.
                if (isTitleFormatOrState(kind)) {
                    const QString &term = read->term;
                    if (term == u"DVD")
                        item->isDisc = state.isDisc = true;
                    else if (term == u"Instant")
                        item->isInstant = state.isInstant = true;
                    else if (term == u"Play")
                        state.isInstantPlay = true;
                    else if (term == u"Add")
                        item->isInQueue = false;
                    else if (term == u"In Queue")
                        item->isInQueue = true;
                }
                item->formats->append(std::move(read));
            } else if (is(child, NetflixXMLUtilV2::WATCHED_DATE)) {
                item->watchedDate = NetflixXMLUtilV2::handleDate(child);
            } else if (is(child, NetflixXMLUtilV2::PREFERRED_FORMAT)) {
                item->preferredFormat = NetflixXMLUtilV2::handleBoolean(child);
            }
        }
    }
    if (!item->formats)
        return; // an entry without a format says nothing
    // Only now are the item's categories complete. It goes through them a second time because the
    // disc or instant term may stand after the "Add" or "In Queue" it belongs to. It needs formats
    // to be set, which the check above ensures.
    NetflixXMLUtilV2::markTitleState(*item, state);
    state.titleStates->append(std::move(item));
}

std::shared_ptr<TitleStateVO> Reader::titleState(const pugi::xml_node &node)
{
    auto state = std::make_shared<TitleStateVO>();
    const pugi::xml_node own = childElement(node, NetflixXMLUtilV2::LINK);
    state->url = attribute(own, "href");
    relation(own, &state->rel);
    state->title = attribute(own, "title");
    NetflixXMLUtilV2::forEachElement(node, "title_state_item", [&](const pugi::xml_node &item) {
        // Made at the first entry, even if titleStateItem then drops it. So a null list means no
        // entries at all, and an empty one entries without a format.
        if (!state->titleStates)
            state->titleStates = makeSharedList<TitleStateItemVO>();
        titleStateItem(item, *state);
    });
    return state;
}

std::shared_ptr<PersonVO> Reader::person(const pugi::xml_node &node)
{
    using U = NetflixXMLUtilV2;
    auto person = std::make_shared<PersonVO>();
    person->links = makeSharedList<LinkItemVO>();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (is(child, U::LINK)) {
            auto read = link(child);
            // Two links are told by their title and get a field of their own; the rest go into the
            // list, which is always set. If a title occurs twice, the later link replaces the
            // earlier one.
            if (read->title == U::FILMOGRAPHY_ATTR)
                person->filmography = std::move(read);
            else if (read->title == U::NETFLIX_PAGE_ATTR)
                person->webPage = std::move(read);
            else
                person->links->append(std::move(read));
        } else if (is(child, U::BIO)) {
            person->bio = U::handleStringNode(child);
        } else if (is(child, U::NAME)) {
            person->name = U::handleStringNode(child);
        } else if (is(child, U::ID)) {
            person->id = U::handleStringNode(child);
        }
    }
    return person;
}

} // namespace

void NetflixXMLUtilV2::setBases(const QString &restBase, const QString &schemaBase, const QString &categoryBase2)
{
    // Puts a new object in place of the old one rather than changing it, so an answer that holds a
    // share of the old vocabulary goes on reading with it. A reference obtained from vocabulary()
    // earlier is good after this only if someone still holds that object.
    currentVocabulary() = std::make_shared<const ApiVocabulary>(restBase, schemaBase, categoryBase2);
}

const ApiVocabulary &NetflixXMLUtilV2::vocabulary()
{
    return *currentVocabulary();
}

namespace {

// The entries of one answer, read one by one as they are first used.
class AnswerEntries : public CatalogItemVO::Source
{
public:
    // The reader is built from the member, because the parameter has been moved from by then. That
    // works only while _vocabulary is declared before _reader, as members are initialised in the
    // order of their declaration.
    AnswerEntries(std::shared_ptr<const pugi::xml_document> answer, std::shared_ptr<const ApiVocabulary> vocabulary)
        : _answer(std::move(answer)), _vocabulary(std::move(vocabulary)), _reader(*_vocabulary)
    {
    }

    void read(CatalogItemVO &record, pugi::xml_node_struct *element, bool titleIdTaken) override
    {
        _reader.entry(pugi::xml_node(element), record, titleIdTaken);
    }

    CatalogItemVO::TakenIds take(pugi::xml_node_struct *element) override { return _reader.take(pugi::xml_node(element)); }

    bool textIs(pugi::xml_node_struct *element, const QString &text) override
    {
        // Compares the UTF-8 text with the QString directly, without converting the element's text
        // into a string first.
        const NetflixXMLUtilV2::Text whole{pugi::xml_node(element)};
        return QAnyStringView::equal(QUtf8StringView(whole.get()), text);
    }

private:
    const std::shared_ptr<const pugi::xml_document> _answer; // owns the elements
    const std::shared_ptr<const ApiVocabulary> _vocabulary;  // as it was when the answer came
    // Serves all entries of the answer, so they share one text pool. Its keys point into the
    // document and it refers to the vocabulary; declared last, it is destroyed before both.
    Reader _reader;
};

} // namespace

// Takes a share in the vocabulary as it is now. Entries read after a later setBases are still
// matched against the URIs that were current at this call.
std::shared_ptr<CatalogItemVO::Source> NetflixXMLUtilV2::entrySource(std::shared_ptr<const pugi::xml_document> answer)
{
    return std::make_shared<AnswerEntries>(std::move(answer), currentVocabulary());
}

std::shared_ptr<CatalogItemVO> NetflixXMLUtilV2::handleXMLToCatalogItemVO(const pugi::xml_node &node,
                                                                          std::shared_ptr<CatalogItemVO> target)
{
    // A null target asks for a plain CatalogItemVO, into which the children of queue, rating,
    // at-home and rental entries are not read.
    if (!target)
        target = std::make_shared<CatalogItemVO>();
    Reader(vocabulary()).entry(node, *target);
    return target;
}

std::shared_ptr<CatalogItemVO> NetflixXMLUtilV2::handleCatalogTitle(std::shared_ptr<CatalogItemVO> record,
                                                                    const pugi::xml_node &node)
{
    if (!record)
        record = std::make_shared<CatalogItemVO>();
    // The cast gives null for a record that is not a queue entry. Unlike entry(), this sets no
    // fallback for groupId and touches the category list only when a category is found.
    Reader(vocabulary()).catalogTitle(node, *record, dynamic_cast<QueueItemVO *>(record.get()), true);
    return record;
}

// item.formats must not be null. The same term means different things by the item's sort: "Add"
// sets addToDisc for a disc entry and addToInstant for an instant one. Disc is asked first, so an
// item that is both counts as disc, and an item that is neither marks nothing. Flags are only set,
// so the results of several items add up.
void NetflixXMLUtilV2::markTitleState(const TitleStateItemVO &item, TitleStateVO &state)
{
    for (const auto &category : std::as_const(*item.formats)) {
        const QString &term = category->term;
        if (item.isDisc) {
            if (term == u"Add")
                state.addToDisc = true;
            else if (term == u"At Home")
                state.isAtHome = true;
            else if (term == u"In Queue")
                state.isInDiscQueue = true;
        } else if (item.isInstant) {
            if (term == u"Add")
                state.addToInstant = true;
            else if (term == u"Play")
                state.isInstantPlay = true;
            else if (term == u"In Queue")
                state.isInInstantQueue = true;
        }
    }
}

std::shared_ptr<TitleStateVO> NetflixXMLUtilV2::handleTitleState(const pugi::xml_node &node)
{
    return Reader(vocabulary()).titleState(node);
}

std::shared_ptr<PersonVO> NetflixXMLUtilV2::handlePerson(const pugi::xml_node &node)
{
    return Reader(vocabulary()).person(node);
}

std::shared_ptr<FormatAvailabilityVO> NetflixXMLUtilV2::handleFormatAvailability(const pugi::xml_node &node)
{
    return Reader(vocabulary()).formatAvailability(node);
}

std::shared_ptr<ScreenFormatVO> NetflixXMLUtilV2::handleScreenFormat(const pugi::xml_node &node)
{
    return Reader(vocabulary()).screenFormat(node);
}

std::shared_ptr<SubtitleVO> NetflixXMLUtilV2::handleSubtitle(const pugi::xml_node &node)
{
    return Reader(vocabulary()).subtitle(node);
}

std::shared_ptr<LangaugeFormatVO> NetflixXMLUtilV2::handleLanguageAudioFormat(const pugi::xml_node &node, bool native)
{
    return Reader(vocabulary()).language(node, native);
}

std::shared_ptr<AwardWinnerVO> NetflixXMLUtilV2::handleAwardsWinners(const pugi::xml_node &node)
{
    return Reader(vocabulary()).award<AwardWinnerVO>(node);
}

std::shared_ptr<AwardNomineeVO> NetflixXMLUtilV2::handleAwardNominees(const pugi::xml_node &node)
{
    return Reader(vocabulary()).award<AwardNomineeVO>(node);
}

std::shared_ptr<LinkItemVO> NetflixXMLUtilV2::handleLink(const pugi::xml_node &node)
{
    return Reader(vocabulary()).link(node);
}

std::shared_ptr<CategoryItemVO> NetflixXMLUtilV2::handleCategory(const pugi::xml_node &node)
{
    Scheme kind;
    return Reader(vocabulary()).category(node, kind);
}

QStringList NetflixXMLUtilV2::handleRssResult(const pugi::xml_node &root)
{
    QStringList links;
    // Adds one text for each item element, also for an item without a link child, so positions in
    // the list match those of the items.
    forEachElement(root, "item", [&](const pugi::xml_node &item) { links.append(handleStringNode(childElement(item, LINK))); });
    return links;
}

std::shared_ptr<QueueItemVO> NetflixXMLUtilV2::transformCatalogItemToQueueItem(const std::shared_ptr<CatalogItemVO> &source,
                                                                               std::shared_ptr<QueueItemVO> target)
{
    // The test for the same object is needed: the moves below would empty its fields before it was
    // copied onto itself.
    if (!source || !target || source.get() == target.get())
        return target;
    // Both whole before the copy, so that neither is read over it later; the genre list made, so
    // that the two share one.
    source->readEntry();
    target->readEntry();
    source->genres();
    // These fields belong to the queue entry and would be overwritten by the copy, so they are
    // moved out first and back afterwards. The other fields of the base part come from source. A
    // base field that is to survive the copy has to be added to both steps.
    QString id = std::move(target->id());
    QString boxArtHiDef = std::move(target->boxArtHiDef());
    QDateTime lastUpdated = std::move(target->lastUpdated());
    std::shared_ptr<TitleStateVO> titleState = std::move(target->titleState());
    // The base part only: the entry keeps its position, availability and format.
    static_cast<CatalogItemVO &>(*target) = *source;
    target->id() = std::move(id);
    target->boxArtHiDef() = std::move(boxArtHiDef);
    target->lastUpdated() = std::move(lastUpdated);
    target->titleState() = std::move(titleState);
    return target;
}

QString NetflixXMLUtilV2::handleStringNode(const pugi::xml_node &node)
{
    return text(Text(node).get());
}

double NetflixXMLUtilV2::handleNumber(const pugi::xml_node &node)
{
    return handleNumber(Text(node).get());
}

// White space around the number and one leading plus are allowed, and the rest must be a number to
// its last character: " +12.5 " gives 12.5, "12abc" NaN and blank text 0. Callers for whom blank
// differs from 0 have to test for it themselves, as the rating and date readers do.
double NetflixXMLUtilV2::handleNumber(const char *text)
{
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    while (isSpace(*text))
        ++text;
    if (!*text)
        return 0;
    const char *end = text + std::strlen(text);
    // Cannot run past the start, because text stands on a character that is not white space.
    while (isSpace(end[-1]))
        --end;
    // std::from_chars does not accept a plus sign, so it is stepped over here. The test that
    // follows rejects a lone "+", a doubled one, and "+-5", which would otherwise be read as -5.
    const char *digits = text + (*text == '+');
    if (digits == end || *digits == '+' || (*text == '+' && *digits == '-'))
        return NaN;
    double value = NaN;
    const auto [stop, error] = std::from_chars(digits, end, value);
    if (error == std::errc() && stop == end)
        return value;
    if (error != std::errc::result_out_of_range)
        return NaN;
    // Too large or too small for a double: strtod gives infinity or zero. The C locale, since the
    // application's locale may use another decimal point.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    // The copy is needed because strtod wants a terminated string, while end may stand before
    // trailing white space. "1e999" becomes infinity here. The locale object is made once and
    // kept.
    return strtod_l(std::string(digits, end).c_str(), nullptr, cLocale);
}

int NetflixXMLUtilV2::handleInt(const pugi::xml_node &node)
{
    return handleInt(Text(node).get());
}

int NetflixXMLUtilV2::handleInt(const char *text)
{
    // Drops the fraction towards zero, so "2.9" gives 2 and "-2.9" gives -2. Text that is no
    // number becomes 0.
    const double value = std::trunc(handleNumber(text));
    if (std::isnan(value))
        return 0;
    // Held within 32 bits rather than wrapped: a huge number stays huge.
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // Both limits are tested before the cast, because converting a double outside int's range is
    // undefined in C++. "3000000000" gives 2147483647, and infinity is held in the same way.
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(value);
}

std::optional<int> NetflixXMLUtilV2::handleUserRating(const pugi::xml_node &node)
{
    // The attribute is asked before the text: "not_interested" gives -1 whatever the element
    // contains.
    if (eq(attr(node, "value"), "not_interested"))
        return -1;
    const Text whole(node);
    // The blank test is separate because handleNumber reads blank as 0, which would look like a
    // rating. "4.0" gives 4, "0" gives 0, and "abc" gives no value.
    const char *value = whole.get();
    // An element without a number gives no rating, not a rating of 0.
    if (isBlank(value) || std::isnan(handleNumber(value)))
        return std::nullopt;
    return handleInt(value);
}

bool NetflixXMLUtilV2::handleBoolean(const pugi::xml_node &node)
{
    // Takes the exact lower-case text only; "True" and "1" are false, as is an empty element.
    return eq(Text(node).get(), "true");
}

QDateTime NetflixXMLUtilV2::handleDate(const pugi::xml_node &node)
{
    return handleDateValue(Text(node).get());
}

QDateTime NetflixXMLUtilV2::handleDateValue(const char *text)
{
    const double seconds = handleNumber(text);
    // handleNumber reads the empty text as 0; as a date it is no date at all, not the epoch.
    if (isBlank(text))
        return {};
    // The text counts seconds since 1970 in UTC, and a fraction is kept down to the millisecond:
    // "1262304000" is the start of 1 January 2010, and "1.5" becomes 1500 milliseconds.
    const double milliseconds = std::trunc(seconds * 1000);
    // The range of dates that a count of milliseconds can name (about 275 000 years each way).
    constexpr double Limit = 8.64e15;
    // Written as a negated comparison so that NaN is refused too, since any comparison with NaN is
    // false. Infinity fails the limit as well, so the cast to qint64 below only sees values that
    // fit.
    if (!(std::abs(milliseconds) <= Limit))
        return {};
    return QDateTime::fromMSecsSinceEpoch(qint64(milliseconds), Qt::UTC);
}
