// Any bytes as an RSS feed: its item links, and the pages the feed service cuts from them.

#include "webapis/xml/NetflixXMLUtilV2.h"

#include <cstddef>
#include <cstdint>

namespace {

volatile size_t sink; // keeps the reads from being optimised away

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    pugi::xml_document document;
    document.load_buffer(data, size);
    const QStringList links = NetflixXMLUtilV2::handleRssResult(document);
    size_t sum = size_t(links.size());
    for (const int start : {0, 25, 75})
        for (const QString &link : links.mid(start, 75))
            sum += size_t(link.size());
    sink = sum;
    return 0;
}
