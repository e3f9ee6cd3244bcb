#pragma once

#include "reviewsapi/TextLoader.h"

#include <QString>

// One loader of the review-site client's pool and what its current request expects: the address
// (key included, and without it for what is reported), the operation's link template and the type
// of its result event.
class RottenTomatoesLoader
{
public:
    explicit RottenTomatoesLoader(TextLoader *loader) : loader(loader) { }

    TextLoader *const loader;
    QString url;
    QString requestUrl;
    QString type;
    int httpStatus = 0;
    QString returnType;
};
