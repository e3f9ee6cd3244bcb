// Any bytes as a version 1 answer: every catalog title into each kind of list entry, and the
// title-state, format and screen-format readers.

#include "ReadFields.h"
#include "webapis/vo/QueueItemVO.h"
#include "webapis/vo/RatingsItemVO.h"
#include "webapis/vo/RentalHistoryItemVO.h"
#include "webapis/xml/NetflixXMLUtilV1.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <cstddef>
#include <cstdint>

namespace {

using V1 = NetflixXMLUtilV1;
using V2 = NetflixXMLUtilV2;

volatile size_t sink; // keeps the reads from being optimised away

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pugi::xml_document document;
    // A broken answer is the service's to refuse, but what was parsed of it must still be safe.
    document.load_buffer(data, size);
    size_t sum = 0;

    V2::forEachElement(document, V1::CATALOG_TITLE, [&](const pugi::xml_node &node) {
        sum += ReadFields::read(*V1::handleXMLToCatalogItemVO(node));
        sum += ReadFields::read(*V1::handleXMLToCatalogItemVO(node, std::make_shared<RatingsItemVO>()));
        sum += ReadFields::read(*V1::handleXMLToCatalogItemVO(node, std::make_shared<QueueItemVO>()));
        sum += ReadFields::read(*V1::handleXMLToCatalogItemVO(node, std::make_shared<RentalHistoryItemVO>()));
    });
    V2::forEachElement(document, "title_state", [&](const pugi::xml_node &node) {
        sum += ReadFields::read(V1::handleTitleState(node));
    });
    V2::forEachElement(document, "availability", [&](const pugi::xml_node &node) {
        sum += ReadFields::read(V1::handleFormatAvailability(node));
    });
    V2::forEachElement(document, "screen_format", [&](const pugi::xml_node &node) {
        sum += ReadFields::read(V1::handleScreenFormat(node));
    });
    sink = sum;
    return 0;
}
