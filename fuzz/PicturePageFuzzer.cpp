// Any bytes as the film database's pictures page: the images between its header and its footer.

#include "models/vos/ImdbPictureVO.h"
#include "utils/ConversionUtil.h"

#include <cstddef>
#include <cstdint>

namespace {

volatile size_t sink; // keeps the reads from being optimised away

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString page = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QUrl address(QStringLiteral("http://127.0.0.1:8765/imdb/title/tt0000001/mediaindex"));
    const auto pictures = ConversionUtil::convertHTMLToImdbPictureData(page, address);
    size_t sum = pictures ? 1 : 0;
    for (const auto &picture : pictures.value_or(QList<std::shared_ptr<ImdbPictureVO>>()))
        sum += size_t(picture->getImageBySize(300).size() + picture->imageWidth + picture->imageHeight);
    sink = sum;
    return 0;
}
