// Any bytes as a version 2 answer, through every reader: each list kind the services select, the
// single-element readers, the copy into a queue entry, and the categories and links that the user
// record is built from.

#include "webapis/xml/NetflixXMLUtilV2.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using U = NetflixXMLUtilV2;

volatile size_t sink; // keeps the reads from being optimised away

// Touches what a screen would read, so a bad value shows up here rather than later.
size_t touch(const std::shared_ptr<CatalogItemVO> &item)
{
    size_t sum = size_t(item->id().size() + item->netflixId().size() + item->groupId().size() + item->genres()->size());
    sum += item->lastUpdated().isValid() ? size_t(item->lastUpdated().toMSecsSinceEpoch() & 1) : 0;
    if (item->formatsList()) {
        for (const auto &format : std::as_const(*item->formatsList()))
            sum += format->availableFrom.isValid() ? 1 : 0;
    }
    return sum + (std::isnan(item->runtime()) ? 1 : 0);
}

template <class Record>
QList<std::shared_ptr<Record>> entries(const std::shared_ptr<const pugi::xml_document> &answer, const char *name,
                                       size_t &sum)
{
    // Read when first used, as the services' lists are.
    auto list = U::handleEntries<Record>(answer, *answer, name);
    for (const auto &item : std::as_const(list))
        sum += touch(item);
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto answer = std::make_shared<pugi::xml_document>();
    const pugi::xml_document &document = *answer;
    // A broken answer is the service's to refuse, but what was parsed of it must still be safe.
    answer->load_buffer(data, size);
    size_t sum = 0;

    const auto queue = entries<QueueItemVO>(answer, "queue_item", sum);
    entries<AtHomeItemVO>(answer, "at_home_item", sum);
    entries<RentalHistoryItemVO>(answer, "rental_history_item", sum);
    const auto ratings = entries<RatingsItemVO>(answer, "ratings_item", sum);
    for (const char *name : {"recommendation", "filmography_item", "catalog_item", "similars_item"})
        entries<CatalogItemVO>(answer, name, sum);
    for (qsizetype i = 0; i < qMin(queue.size(), ratings.size()); ++i)
        U::transformCatalogItemToQueueItem(ratings[i], queue[i]);

    U::forEachElement(document, "title_state", [&](const pugi::xml_node &node) { sum += U::handleTitleState(node)->isDisc; });
    U::forEachElement(document, "person", [&](const pugi::xml_node &node) { sum += size_t(U::handlePerson(node)->name.size()); });
    U::forEachElement(document, "catalog_title", [&](const pugi::xml_node &node) { sum += touch(U::handleCatalogTitle({}, node)); });
    U::forEachElement(document, "availability", [&](const pugi::xml_node &node) { sum += size_t(U::handleFormatAvailability(node)->runtime > 0); });
    U::forEachElement(document, "screen_format", [&](const pugi::xml_node &node) { sum += size_t(U::handleScreenFormat(node)->categories->size()); });
    U::forEachElement(document, "award_winner", [&](const pugi::xml_node &node) { sum += size_t(U::handleAwardsWinners(node)->year & 1); });
    U::forEachElement(document, "award_nominee", [&](const pugi::xml_node &node) { sum += size_t(U::handleAwardNominees(node)->year & 1); });
    U::forEachElement(document, "subtitle_languages", [&](const pugi::xml_node &node) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            sum += U::handleSubtitle(child)->primary;
    });
    U::forEachElement(document, "language_audio_format", [&](const pugi::xml_node &node) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            sum += size_t(U::handleLanguageAudioFormat(child, true)->audioFormats->size());
    });
    sum += size_t(U::handleRssResult(document).size());

    // The user record: its paging-free fields, categories and links.
    const pugi::xml_node root = document.document_element();
    sum += size_t(U::handleInt(root.child("account_max_number_of_discs")) & 1);
    sum += U::handleBoolean(root.child("can_instant_watch"));
    sum += size_t(U::handleStringNode(root.child("user_id")).size());
    sum += size_t(U::handleNumber(U::findElement(document, "number_of_results")) > 0);
    sum += size_t(U::handleStringNode(U::findElement(document, U::ETAG_NODE)).size());
    U::forEachElement(document, U::CATEGORY, [&](const pugi::xml_node &node) { sum += size_t(U::handleCategory(node)->label.size()); });
    U::forEachElement(document, U::LINK, [&](const pugi::xml_node &node) { sum += size_t(U::handleLink(node)->url.size()); });
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        sum += U::handleUserRating(child).value_or(0) & 1;
        sum += U::handleDate(child).isValid();
    }
    sink = sum;
    return 0;
}
