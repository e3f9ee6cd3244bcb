#pragma once

#include <QString>

// A clip of a review-site movie.
class ClipVO
{
public:
    int duration = 0;
    QString alternativeLink;
    QString thumbnail;
    QString title;
};
