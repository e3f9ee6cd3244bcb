/*
 * Rewrites the size written into a picture's address, leaving the rest as it is.
 */
#include "models/vos/ImdbPictureVO.h"

QString ImdbPictureVO::getImageBySize(int size) const
{
    if (image.isEmpty())
        return {};
    return withImageSize(image, QStringLiteral("SS"), size);
}

QString ImdbPictureVO::withImageSize(const QString &address, const QString &marker, int size)
{
    // A marker without digits is passed over: with "SS" and 200, "CLASS_SS90_" becomes
    // "CLASS_SS200_".
    for (qsizetype at = address.indexOf(marker); at >= 0; at = address.indexOf(marker, at + 1)) {
        qsizetype end = at + marker.size();
        while (end < address.size() && address.at(end) >= u'0' && address.at(end) <= u'9')
            ++end;
        if (end > at + marker.size())
            return address.left(at) + marker + QString::number(size) + address.mid(end);
    }
    return address;
}
