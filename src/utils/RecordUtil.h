#pragma once

#include <QVariant>

// Catalog titles as records of the application store and back, with every field of the title and
// of its subtype (queue entry, disc at home, rental history entry, rated title). Rows travel as
// std::shared_ptr<CatalogItemVO> in a QVariant; people found by a search as
// std::shared_ptr<PersonVO>.
class RecordUtil
{
public:
    RecordUtil() = delete;

    // A null QVariant for anything but a title or a person.
    static QVariant toRecord(const QVariant &row);
    // A new title of the recorded subtype (or a person), or an invalid QVariant when the record does not read
    // back as one: then it counts as missing.
    static QVariant fromRecord(const QVariant &record);
};
