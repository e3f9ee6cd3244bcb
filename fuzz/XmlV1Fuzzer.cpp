// Any bytes as a version 1 answer: every catalog title into each kind of list entry, and the
// title-state, format and screen-format readers.

#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/RentalHistoryItemVO.h"
#include "webapis/xml/NetflixXMLUtilV1.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using V1 = NetflixXMLUtilV1;
using V2 = NetflixXMLUtilV2;

volatile size_t sink; // keeps the reads from being optimised away

// Touches what a screen would read, so a bad value shows up here rather than later.
size_t touch(const std::shared_ptr<CatalogItemVO> &item)
{
    size_t sum = size_t(item->id().size() + item->netflixId().size() + item->groupId().size() + item->genres()->size());
    sum += size_t(item->links()->size() + item->categories()->size() + item->rating().size());
    for (const auto *list : {&item->castList(), &item->directorList(), &item->similarsList(), &item->seasonsList(), &item->discsList()}) {
        if (*list)
            sum += size_t((*list)->size());
    }
    if (item->formatsList()) {
        for (const auto &format : std::as_const(*item->formatsList()))
            sum += format->availableFrom.isValid() ? 1 : 0;
    }
    if (item->awardsList()) {
        for (const auto &award : std::as_const(*item->awardsList()))
            sum += size_t(award->category->label.size());
    }
    return sum + (std::isnan(item->runtime()) ? 1 : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pugi::xml_document document;
    // A broken answer is the service's to refuse, but what was parsed of it must still be safe.
    document.load_buffer(data, size);
    size_t sum = 0;

    V2::forEachElement(document, V1::CATALOG_TITLE, [&](const pugi::xml_node &node) {
        sum += touch(V1::handleXMLToCatalogItemVO(node));
        sum += touch(V1::handleXMLToCatalogItemVO(node, std::make_shared<RatingsItemVO>()));
        sum += touch(V1::handleXMLToCatalogItemVO(node, std::make_shared<QueueItemVO>()));
        sum += touch(V1::handleXMLToCatalogItemVO(node, std::make_shared<RentalHistoryItemVO>()));
    });
    V2::forEachElement(document, "title_state", [&](const pugi::xml_node &node) {
        const auto state = V1::handleTitleState(node);
        sum += state->isDisc + state->isInstantPlay + (state->titleStates ? size_t(state->titleStates->size()) : 0);
    });
    V2::forEachElement(document, "availability", [&](const pugi::xml_node &node) {
        sum += size_t(V1::handleFormatAvailability(node)->label.size());
    });
    V2::forEachElement(document, "screen_format", [&](const pugi::xml_node &node) {
        sum += size_t(V1::handleScreenFormat(node)->categories->size());
    });
    sink = sum;
    return 0;
}
