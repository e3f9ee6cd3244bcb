#pragma once

#include "models/vos/CategoryVO.h"

#include <memory>

// The built-in tree of catalog genres, made anew from one table each time it is asked for. The
// root's term and genre are "Browse Categories"; its list opens with the three feed entries.
class GenreTree
{
public:
    GenreTree() = delete;

    static inline const QString ROOT_TERM = QStringLiteral("Browse Categories");

    static std::shared_ptr<CategoryVO> build();
};
