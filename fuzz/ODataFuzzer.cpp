// Any bytes as an OData catalog answer: every entry, wherever it stands, as a title; the feed's
// count; and every element through each text reader, the date reader above all.

#include "ReadFields.h"
#include "webapis/xml/NetflixOdataUtil.h"
#include "webapis/xml/NetflixXMLUtilV2.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using O = NetflixOdataUtil;

volatile size_t sink; // keeps the reads from being optimised away

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pugi::xml_document document;
    document.load_buffer(data, size);
    size_t sum = 0;
    const pugi::xml_node root = document.document_element();
    sum += size_t(O::handleCount(root) & 1);

    // Iterative: answers may nest deeper than the stack allows.
    for (pugi::xml_node node = root; node;) {
        if (node.type() == pugi::node_element) {
            if (O::isNamed(node, O::ENTRY))
                sum += ReadFields::read(O::handleOdataToCatalogItemModel(node));
            const QDateTime date = O::handleDateNode(node);
            sum += date.isValid() ? size_t(date.toUTC().date().day()) : 0;
            sum += size_t(O::handleintNode(node) & 1) + size_t(O::handleUintNode(node) & 1);
            sum += O::handleBooleanNode(node) + (std::isnan(O::handleNumberNode(node)) ? 1 : 0);
            sum += size_t(O::handleStringNode(node).size());
        }
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling())
            node = node.parent();
        if (node)
            node = node.next_sibling();
    }
    sink = sum;
    return 0;
}
