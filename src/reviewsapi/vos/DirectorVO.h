#pragma once

#include <QString>

// A director of a review-site movie.
class DirectorVO
{
public:
    QString name;
};
