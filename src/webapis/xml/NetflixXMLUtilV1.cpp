/*
 * Turns version 1 XML elements, already parsed by pugixml, into record objects.
 * handleXMLToCatalogItemVO walks the direct children of a title once, handing links to readLink,
 * categories to applyCategory and names it does not know to readEntryChild, which fills only
 * records of the fitting kind. Links, categories, awards, numbers and dates are read by the
 * version 2 class, and URIs are compared with its current vocabulary, so the bases set there
 * decide what is recognised here too. The fallbacks for netflixId and groupId run after the walk,
 * because a later link may still supply either.
 */
#include "webapis/xml/NetflixXMLUtilV1.h"

#include "webapis/vo/AtHomeItemVO.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/RentalHistoryItemVO.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

using V2 = NetflixXMLUtilV2;

// A missing attribute reads as the empty text, which is not a null string.
QString attribute(const pugi::xml_node &node, const char *name)
{
    // One shared empty string serves every call. The dereference below needs no null check:
    // pugixml returns "" for an absent attribute, and also for one asked of a null node.
    static const QString empty = u""_s;
    const char *value = node.attribute(name).value();
    return *value ? QString::fromUtf8(value) : empty;
}

// The type test keeps out processing instructions, which carry a name in pugixml just as elements
// do. A null node is not an element and so never matches.
bool is(const pugi::xml_node &node, const char *name)
{
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// Looks at direct children only and returns the first match. Without one it returns a null node,
// which tests false but may still be asked for attributes, so callers can work on the result
// unchecked.
pugi::xml_node childElement(const pugi::xml_node &node, const char *name)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (is(child, name))
            return child;
    }
    return {};
}

// Every element named name below node, at any depth, in document order.
template <class Fn>
void forEachBelow(const pugi::xml_node &node, const char *name, Fn &&fn)
{
    V2::forEachElement(node, name, std::forward<Fn>(fn));
}

// Flattens an expanded link: the links inside it land in one list, whatever element holds them.
// The list is made even when nothing is found, so the caller gets an empty list rather than a null
// one.
SharedList<LinkItemVO> linksBelow(const pugi::xml_node &node)
{
    auto list = makeSharedList<LinkItemVO>();
    forEachBelow(node, V2::LINK, [&](const pugi::xml_node &element) { list->append(V2::handleLink(element)); });
    return list;
}

// The kinds of list entry a record is; looked up once per record.
struct Kinds
{
    // A dynamic_cast that fails on a pointer gives null, so each field doubles as the test for its
    // kind. The pointers only borrow the record and must not outlive it.
    explicit Kinds(CatalogItemVO &record)
        : rating(dynamic_cast<RatingsItemVO *>(&record)), queueItem(dynamic_cast<QueueItemVO *>(&record)),
          atHome(dynamic_cast<AtHomeItemVO *>(&record)), rental(dynamic_cast<RentalHistoryItemVO *>(&record))
    {
    }
    RatingsItemVO *rating;
    QueueItemVO *queueItem;
    AtHomeItemVO *atHome;
    RentalHistoryItemVO *rental;
};

// Copies the label into the field its scheme stands for; a category of another scheme changes
// nothing here. queueItem is null for a record that is not a queue entry, which switches the last
// two branches off. A rating labelled "null" is passed over, so "PG" followed by "null" leaves
// "PG".
void applyCategory(CatalogItemVO &record, QueueItemVO *queueItem, const CategoryItemVO &category)
{
    // Version 1 names every scheme under the REST base, and the genre scheme must match whole.
    const ApiVocabulary &v = V2::vocabulary();
    if (category.scheme == v.GENRES_SCHEMA)
        record.genres()->append(category.label);
    else if ((category.scheme == v.MPAA_RATINGS_SCHEMA || category.scheme == v.TV_RATING_SCHEMA)
             && category.label != u"null")
        record.rating() = category.label;
    else if (queueItem && category.scheme == v.AVAILABILITY_SCHEMA)
        queueItem->availabilityLabel() = category.label;
    else if (queueItem && category.scheme == v.TITLE_FORMAT_SCHEMA)
        queueItem->format() = category.label;
}

// Works in two passes: the list is filled first, then the flags are derived from its labels.
// Labels "DVD" and "instant" set isDvd and isInstant and leave isBluray as it was. Without a
// delivery_formats child the link is a bare reference, and list and flags keep what they held.
void readFormats(const pugi::xml_node &link, CatalogItemVO &record)
{
    if (!childElement(link, "delivery_formats"))
        return;
    record.formatsList() = makeSharedList<FormatAvailabilityVO>();
    forEachBelow(link, "availability", [&](const pugi::xml_node &element) {
        record.formatsList()->append(NetflixXMLUtilV1::handleFormatAvailability(element));
    });
    // Only ever set, never cleared.
    for (const auto &format : std::as_const(*record.formatsList())) {
        if (format->label == NetflixXMLUtilV1::TITLE_FORMAT_INSTANT)
            record.isInstant() = true;
        else if (format->label == NetflixXMLUtilV1::TITLE_FORMAT_DVD)
            record.isDvd() = true;
        else if (format->label == NetflixXMLUtilV1::TITLE_FORMAT_BLURAY)
            record.isBluray() = true;
    }
}

// Each award is one object held by two lists, the one of its own sort and the combined awardsList,
// so a change made through one list shows in the other.
void readAwards(const pugi::xml_node &link, CatalogItemVO &record)
{
    if (!childElement(link, "awards"))
        return;
    // All wins, then all nominations.
    record.awardsList() = makeSharedList<AwardVO>();
    forEachBelow(link, "award_winner", [&](const pugi::xml_node &element) {
        // Made at the first winner, so a title with nominations alone gets no winner list from
        // here.
        if (!record.awardsWinnerList())
            record.awardsWinnerList() = makeSharedList<AwardWinnerVO>();
        auto winner = V2::handleAwardsWinners(element);
        record.awardsWinnerList()->append(winner);
        record.awardsList()->append(std::move(winner));
    });
    forEachBelow(link, "award_nominee", [&](const pugi::xml_node &element) {
        if (!record.awardsNomineeList())
            record.awardsNomineeList() = makeSharedList<AwardNomineeVO>();
        auto nominee = V2::handleAwardNominees(element);
        record.awardsNomineeList()->append(nominee);
        record.awardsList()->append(std::move(nominee));
    });
}

// The link's title picks the field, and the link is stored there whether or not it carries
// content. The list beside it is replaced only when the expected content element is a direct
// child. record.links() must already be set, because a link whose title matches nothing is
// appended to it.
void readLink(const pugi::xml_node &node, CatalogItemVO &record)
{
    using U = NetflixXMLUtilV1;
    auto link = V2::handleLink(node);
    const QString &title = link->title;
    if (title == U::SYNOPSIS_ATTR) {
        record.synopsis() = link;
        record.synopsisString() = V2::handleStringNode(childElement(node, "synopsis"));
    } else if (title == U::CAST_ATTR) {
        record.cast() = link;
        if (childElement(node, "people"))
            record.castList() = linksBelow(node);
    } else if (title == U::DIRECTOR_ATTR) {
        record.directors() = link;
        if (childElement(node, "people"))
            record.directorList() = linksBelow(node);
    } else if (title == U::AWARDS_ATTR) {
        record.awards() = link;
        readAwards(node, record);
    } else if (title == U::FORMATS_ATTR) {
        record.formats() = link;
        readFormats(node, record);
    } else if (title == U::SCREEN_FORMATS_ATTR) {
        record.screenFormats() = link;
        if (childElement(node, "screen_formats")) {
            record.screenFormatsList() = makeSharedList<ScreenFormatVO>();
            forEachBelow(node, "screen_format", [&](const pugi::xml_node &element) {
                record.screenFormatsList()->append(U::handleScreenFormat(element));
            });
        }
    } else if (title == U::SEASONS_ATTR) {
        record.seasons() = link;
        if (childElement(node, "catalog_titles"))
            record.seasonsList() = linksBelow(node);
    } else if (title == U::EPISODES_ATTR) {
        // Only the link is kept; no episode list is made from its content.
        record.episodes() = link;
    } else if (title == U::SIMILARS_ATTR) {
        record.similars() = link;
        if (childElement(node, "catalog_titles"))
            record.similarsList() = linksBelow(node);
    } else if (title == U::OFFICIAL_SITE_ATTR) {
        record.officialSite() = link;
    } else if (title == U::NETFLIX_PAGE_ATTR) {
        record.webPage() = link;
    } else if (title == U::DISCS_ATTR) {
        record.discs() = link;
        if (childElement(node, "catalog_titles"))
            record.discsList() = linksBelow(node);
    } else {
        const ApiVocabulary &v = V2::vocabulary();
        // The relation is asked only of links whose title matched nothing above. The address has
        // to be copied out before the move that follows, which leaves link null.
        if (link->rel == v.TITLE_SCHEMA)
            record.netflixId() = link->url;
        else if (link->rel == v.SERIES_TITLE_SCHEMA)
            record.groupId() = link->url;
        record.links()->append(std::move(link));
    }
}

// The children that belong to a kind of list entry, read as the version 2 entry reader reads them.
void readEntryChild(const pugi::xml_node &child, const Kinds &kinds)
{
    using U = NetflixXMLUtilV1;
    const char *name = child.name();
    const auto named = [name](const char *other) { return std::strcmp(name, other) == 0; };
    // The kind is tested before the name, so a child that does not fit the record is dropped: a
    // shipped_date means nothing in a queue entry.
    if (kinds.rating && named(U::USER_RATING))
        kinds.rating->userRating() = V2::handleUserRating(child);
    else if (kinds.rating && named(U::PREDICTED_RATING))
        kinds.rating->predictedRating() = V2::handleNumber(child);
    else if (kinds.queueItem && named(U::POSITION_NODE))
        kinds.queueItem->queuePosition() = V2::handleNumber(child);
    else if (kinds.queueItem && named(U::UPDATED_NODE))
        kinds.queueItem->lastUpdated() = V2::handleDate(child);
    else if (kinds.atHome && named(U::SHIPPED_DATE))
        kinds.atHome->shippedDate() = V2::handleDate(child);
    else if (kinds.atHome && named(U::ESTIMATED_ARRIVAL_DATE))
        kinds.atHome->estimatedArrivalDate() = V2::handleDate(child);
    else if (kinds.rental && named(U::WATCHED_DATE))
        kinds.rental->watchedDate() = V2::handleDate(child);
    else if (kinds.rental && named(U::RETURNED_DATE))
        kinds.rental->returnedDate() = V2::handleDate(child);
    else if (kinds.rental && named(U::VIEWED_TIME))
        kinds.rental->viewedTime() = V2::handleStringNode(child);
}

} // namespace

// Fills target in place and returns it. The category and link lists start anew on each call, so a
// reused target does not mix those of two elements, while a simple field whose element is absent
// keeps its earlier value.
std::shared_ptr<CatalogItemVO> NetflixXMLUtilV1::handleXMLToCatalogItemVO(const pugi::xml_node &node,
                                                                          std::shared_ptr<CatalogItemVO> target)
{
    auto record = target ? std::move(target) : std::make_shared<CatalogItemVO>();
    record->categories() = makeSharedList<CategoryItemVO>();
    record->links() = makeSharedList<LinkItemVO>();
    const Kinds kinds(*record);
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        if (is(child, ID)) {
            record->id() = V2::handleStringNode(child);
        } else if (is(child, TITLE)) {
            record->titleShort() = attribute(child, "short");
            record->titleRegular() = attribute(child, "regular");
        } else if (is(child, BOX_ART)) {
            // Three pictures fill six fields, and the names shift: "small" goes to the tiny and 88
            // fields, "medium" to small and 124, "large" to large and 150. A missing attribute
            // makes both of its fields the empty text.
            record->boxArtTiny() = record->boxArt88() = attribute(child, "small");
            record->boxArtSmall() = record->boxArt124() = attribute(child, "medium");
            record->boxArtLarge() = record->boxArt150() = attribute(child, "large");
        } else if (is(child, LINK)) {
            readLink(child, *record);
        } else if (is(child, RELEASE_YEAR)) {
            record->releaseYear() = V2::handleNumber(child);
        } else if (is(child, RUNTIME)) {
            record->runtime() = V2::handleNumber(child);
        } else if (is(child, CATEGORY)) {
            auto category = V2::handleCategory(child);
            // Listed whatever its scheme; applyCategory then only reads the same object.
            record->categories()->append(category);
            applyCategory(*record, kinds.queueItem, *category);
        } else if (is(child, AVERAGE_RATING)) {
            record->averageRating() = V2::handleNumber(child);
        } else {
            readEntryChild(child, kinds);
        }
    }
    // The order matters, since groupId falls back on netflixId, which needs its own fallback
    // first. In a new record with id X and neither a title nor a series link, all three end as X;
    // with a title link to T, netflixId and groupId both become T.
    if (record->netflixId().isEmpty())
        record->netflixId() = record->id();
    if (record->groupId().isEmpty())
        record->groupId() = record->netflixId();
    return record;
}

// Takes the first category child. If there is none, the null node gives three empty texts, and the
// label then sets no flag in readFormats.
std::shared_ptr<FormatAvailabilityVO> NetflixXMLUtilV1::handleFormatAvailability(const pugi::xml_node &node)
{
    auto format = std::make_shared<FormatAvailabilityVO>();
    const pugi::xml_node category = childElement(node, CATEGORY);
    format->label = attribute(category, "label");
    format->term = attribute(category, "term");
    format->scheme = attribute(category, "scheme");
    // An absent attribute leaves the date as the new object has it; a text that is no number gives
    // an invalid QDateTime.
    if (const pugi::xml_attribute from = node.attribute("available_from"))
        format->availableFrom = V2::handleDateValue(from.value());
    if (const pugi::xml_attribute until = node.attribute("available_until"))
        format->availableUntil = V2::handleDateValue(until.value());
    return format;
}

// When several categories share a scheme the last one read decides the field, while the list keeps
// them all.
std::shared_ptr<ScreenFormatVO> NetflixXMLUtilV1::handleScreenFormat(const pugi::xml_node &node)
{
    const ApiVocabulary &v = V2::vocabulary();
    auto format = std::make_shared<ScreenFormatVO>();
    format->categories = makeSharedList<CategoryItemVO>();
    // Categories inside categories count too.
    V2::forEachNested(node, CATEGORY, [&](const pugi::xml_node &element) {
        auto category = V2::handleCategory(element);
        if (category->scheme == v.TITLE_FORMAT_SCHEMA)
            format->titleFormat = category->label;
        else if (category->scheme == v.SCREEN_FORMAT_SCHEMA)
            format->screenFormat = category->label;
        // Comes last because the move leaves category null.
        format->categories->append(std::move(category));
    });
    return format;
}

std::shared_ptr<TitleStateVO> NetflixXMLUtilV1::handleTitleState(const pugi::xml_node &node)
{
    const QString &titleFormatScheme = V2::vocabulary().TITLE_FORMAT_SCHEMA;
    auto state = std::make_shared<TitleStateVO>();
    // The state's own link is a direct child. If it is absent, the null node makes url, rel and
    // title the empty text.
    const pugi::xml_node own = childElement(node, LINK);
    state->url = attribute(own, "href");
    state->rel = attribute(own, "rel");
    state->title = attribute(own, "title");
    forEachBelow(node, "title_state_item", [&](const pugi::xml_node &element) {
        // Made before it is known whether the entry has a format. A null list therefore means that
        // there was no title_state_item, an empty one that all of them were dropped.
        if (!state->titleStates)
            state->titleStates = makeSharedList<TitleStateItemVO>();
        auto item = std::make_shared<TitleStateItemVO>();
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            // A substring test: the relation need only contain "item". The first such link wins,
            // and its address serves as both url and queueId.
            if (is(child, LINK) && std::strstr(child.attribute("rel").value(), "item")) {
                item->url = item->queueId = attribute(child, "href");
                item->rel = attribute(child, "rel");
                item->title = attribute(child, "title");
                break;
            }
        }
        // Several format elements of one entry add to a single list. Their preferred_format
        // children share one field, so the last one read decides it.
        for (pugi::xml_node format = element.first_child(); format; format = format.next_sibling()) {
            if (!is(format, FORMAT))
                continue;
            if (!item->formats)
                item->formats = makeSharedList<CategoryItemVO>();
            for (pugi::xml_node child = format.first_child(); child; child = child.next_sibling()) {
                if (is(child, CATEGORY)) {
                    auto category = V2::handleCategory(child);
                    // Here only the title format counts, and only to tell disc from instant.
                    if (category->scheme == titleFormatScheme) {
                        // The item's flag steers markTitleState for this entry; the state's flag
                        // records that some entry was of this sort.
                        if (category->term == u"DVD")
                            item->isDisc = state->isDisc = true;
                        else if (category->term == u"Instant")
                            item->isInstant = state->isInstant = true;
                    }
                    item->formats->append(std::move(category));
                } else if (is(child, PREFERRED_FORMAT)) {
                    item->preferredFormat = V2::handleBoolean(child);
                }
            }
        }
        if (!item->formats)
            return; // an entry without a format says nothing
        // Has to wait until all categories are read, since the format may be named after the term
        // that depends on it: with "Add" before "DVD", a test made at "Add" would not yet know
        // that the disc queue is meant. It also dereferences item->formats, so the null check must
        // come first.
        V2::markTitleState(*item, *state);
        state->titleStates->append(std::move(item));
    });
    return state;
}
