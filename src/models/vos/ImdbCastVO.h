#pragma once

#include <QString>

// One cast member of a title on the film database, with the person's picture.
class ImdbCastVO
{
public:
    QString chatacter; // the character played, spelled as the record has always named it
    QString extra;
    QString name;
    QString image;
    int imageHeight = 0;
    int imageWidth = 0;

    // The address with its first "SX" and "SY" size groups set to the given size; none without an image.
    QString getImageBySize(int width, int height) const;
};
