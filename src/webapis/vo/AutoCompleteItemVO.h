#pragma once

#include <QString>

// A suggestion of the title search.
class AutoCompleteItemVO
{
public:
    QString title;
};
