#pragma once

#include <QString>

// A category element of an answer: what kind (scheme), what it shows (label) and its value (term).
class CategoryItemVO
{
public:
    virtual ~CategoryItemVO() = default;

    QString scheme;
    QString label;
    QString term;
};
