#pragma once

#include <QString>

// One picture of a title's gallery on the film database.
class ImdbPictureVO
{
public:
    QString image;
    int imageHeight = 0;
    int imageWidth = 0;

    // The address with its first "SS" size group set to the given size; none without an image.
    QString getImageBySize(int size) const;

    // A picture address of the film database for another size: its first group of the marker
    // followed by digits (such as "SS90") gets the new number; without one it stays as it is.
    static QString withImageSize(const QString &address, const QString &marker, int size);
};
