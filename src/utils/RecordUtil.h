#pragma once

#include <QVariant>

// Catalog titles as records of the application store and back, with every field of the title and
// of its subtype (queue entry, disc at home, rental history entry, rated title), and critic review
// rows. Rows travel as std::shared_ptr<CatalogItemVO> or std::shared_ptr<VYReviewVO> in a QVariant.
class RecordUtil
{
public:
    RecordUtil() = delete;

    // A null QVariant for anything but a title or a review row.
    static QVariant toRecord(const QVariant &row);
    // A new title of the recorded subtype (or a review row), or an invalid QVariant when the record does not read
    // back as one: then it counts as missing.
    static QVariant fromRecord(const QVariant &record);
};
