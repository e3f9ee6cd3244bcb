// Any bytes as a version 2 answer, through every reader: each list kind the services select, the
// single-element readers, the copy into a queue entry, and the categories and links that the user
// record is built from.

#include "ReadFields.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace {

using U = NetflixXMLUtilV2;

volatile size_t sink; // keeps the reads from being optimised away

template <class Record>
QList<std::shared_ptr<Record>> entries(const std::shared_ptr<const pugi::xml_document> &answer, const char *name,
                                       size_t &sum)
{
    // Read when first used, as the services' lists are; a held queue is looked up before that.
    auto list = U::handleEntries<Record>(answer, *answer, name);
    if constexpr (std::is_same_v<Record, QueueItemVO>) {
        for (const auto &item : std::as_const(list))
            sum += size_t(item->netflixIdUnread().size()) + item->hasId(QStringLiteral("x"));
    }
    for (const auto &item : std::as_const(list))
        sum += ReadFields::read(*item);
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
        sum += ReadFields::read(U::transformCatalogItemToQueueItem(ratings[i], queue[i]));

    U::forEachElement(document, "title_state", [&](const pugi::xml_node &node) { sum += ReadFields::read(U::handleTitleState(node)); });
    U::forEachElement(document, "person", [&](const pugi::xml_node &node) { sum += ReadFields::read(U::handlePerson(node)); });
    U::forEachElement(document, "catalog_title", [&](const pugi::xml_node &node) { sum += ReadFields::read(U::handleCatalogTitle({}, node)); });
    U::forEachElement(document, "availability", [&](const pugi::xml_node &node) { sum += ReadFields::read(U::handleFormatAvailability(node)); });
    U::forEachElement(document, "screen_format", [&](const pugi::xml_node &node) { sum += ReadFields::read(U::handleScreenFormat(node)); });
    U::forEachElement(document, "award_winner", [&](const pugi::xml_node &node) { sum += ReadFields::read(U::handleAwardsWinners(node)); });
    U::forEachElement(document, "award_nominee", [&](const pugi::xml_node &node) { sum += ReadFields::read(U::handleAwardNominees(node)); });
    U::forEachElement(document, "subtitle_languages", [&](const pugi::xml_node &node) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            sum += ReadFields::read(U::handleSubtitle(child));
    });
    U::forEachElement(document, "language_audio_format", [&](const pugi::xml_node &node) {
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            sum += ReadFields::read(U::handleLanguageAudioFormat(child, true));
    });
    sum += size_t(U::handleRssResult(document).size());

    // The user record: its paging-free fields, categories and links.
    const pugi::xml_node root = document.document_element();
    sum += size_t(U::handleInt(root.child("account_max_number_of_discs")) & 1);
    sum += U::handleBoolean(root.child("can_instant_watch"));
    sum += size_t(U::handleStringNode(root.child("user_id")).size());
    sum += size_t(U::handleNumber(U::findElement(document, "number_of_results")) > 0);
    sum += size_t(U::handleStringNode(U::findElement(document, U::ETAG_NODE)).size());
    U::forEachElement(document, U::CATEGORY, [&](const pugi::xml_node &node) { sum += ReadFields::read(U::handleCategory(node)); });
    U::forEachElement(document, U::LINK, [&](const pugi::xml_node &node) { sum += ReadFields::read(U::handleLink(node)); });
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        sum += U::handleUserRating(child).value_or(0) & 1;
        sum += U::handleDate(child).isValid();
    }
    sink = sum;
    return 0;
}
