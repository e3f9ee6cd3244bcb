/*
 * Resizes a cast picture's address in two passes, width first, then height on the result.
 */
#include "models/vos/ImdbCastVO.h"

#include "models/vos/ImdbPictureVO.h"

QString ImdbCastVO::getImageBySize(int width, int height) const
{
    if (image.isEmpty())
        return {};
    const QString wide = ImdbPictureVO::withImageSize(image, QStringLiteral("SX"), width);
    return ImdbPictureVO::withImageSize(wide, QStringLiteral("SY"), height);
}
