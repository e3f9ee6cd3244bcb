#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A cast member of a review-site movie.
class CastVO
{
public:
    QString name;
    QString id;
    std::optional<QStringList> characters; // none when the answer had no array
};
