#pragma once

#include <QAbstractListModel>
#include <QVariantList>

// The rows of a list screen's page; each row is a QVariant holding std::shared_ptr<CatalogItemVO>
// (or a derived record), std::shared_ptr<CategoryVO> or std::shared_ptr<PersonVO>.
class ListItemModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int RowRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    void setRows(const QVariantList &rows);
    QVariantList rows() const { return _rows; }
    // Null when out of range.
    QVariant row(int i) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    // DisplayRole: the title's, node's or person's name; RowRole: the row itself.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QVariantList _rows;
};
