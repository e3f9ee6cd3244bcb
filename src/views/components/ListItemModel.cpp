/*
 * Serves a flat list of QVariant rows to item views and picks each row's display text by the type
 * it holds. Replacing the rows resets the model, so views drop their selection and indexes.
 */
#include "views/components/ListItemModel.h"

#include "models/vos/CategoryVO.h"
#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/PersonVO.h"

void ListItemModel::setRows(const QVariantList &rows)
{
    beginResetModel();
    _rows = rows;
    endResetModel();
}

QVariant ListItemModel::row(int i) const
{
    return i >= 0 && i < _rows.size() ? _rows.at(i) : QVariant();
}

int ListItemModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant ListItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const QVariant &row = _rows.at(index.row());
    if (role == RowRole)
        return row;
    if (role != Qt::DisplayRole)
        return {};
    // The match is on the exact stored type: a derived record has to be stored as
    // std::shared_ptr<CatalogItemVO>, or it gets no display text. A null pointer gives a null
    // variant.
    if (row.metaType() == QMetaType::fromType<std::shared_ptr<CatalogItemVO>>()) {
        const auto title = row.value<std::shared_ptr<CatalogItemVO>>();
        if (!title)
            return {};
        // The short title stands in when the regular one is empty.
        return title->titleRegular().isEmpty() ? title->titleShort() : title->titleRegular();
    }
    if (row.metaType() == QMetaType::fromType<std::shared_ptr<CategoryVO>>()) {
        const auto node = row.value<std::shared_ptr<CategoryVO>>();
        return node ? QVariant(node->term) : QVariant();
    }
    if (row.metaType() == QMetaType::fromType<std::shared_ptr<PersonVO>>()) {
        const auto person = row.value<std::shared_ptr<PersonVO>>();
        return person ? QVariant(person->name) : QVariant();
    }
    return {};
}
