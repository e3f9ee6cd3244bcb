#pragma once

#include <QList>

#include <memory>

// A list field of a value object. Null until a reader makes the list; the list itself is shared, so a
// record and its queue copy see the same entries.
template <class T>
using SharedList = std::shared_ptr<QList<std::shared_ptr<T>>>;

template <class T>
SharedList<T> makeSharedList()
{
    return std::make_shared<QList<std::shared_ptr<T>>>();
}
