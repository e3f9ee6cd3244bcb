#pragma once

#include "models/vos/CategoryVO.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The genre tree's node at the end of a path of terms; an empty node, and a test failure, when a
// term is not there.
inline std::shared_ptr<CategoryVO> genreNodeAt(std::shared_ptr<CategoryVO> node, const QStringList &path)
{
    for (const QString &term : path) {
        std::shared_ptr<CategoryVO> found;
        for (const auto &entry : *node->children())
            if (entry->term == term)
                found = entry;
        if (!found) {
            ADD_FAILURE() << "no " << term.toStdString();
            return std::make_shared<CategoryVO>();
        }
        node = found;
    }
    return node;
}
