#include "views/components/ListItemModel.h"

#include "views/renderers/IconItemRenderer.h"
#include "webapis/vo/CatalogItemVO.h"
#include "webapis/vo/LinkItemVO.h"

#include <QListView>

void ListItemModel::dress(QListView *view)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, IconItemRenderer::BackgroundColor);
    palette.setColor(QPalette::Window, IconItemRenderer::BackgroundColor);
    palette.setColor(QPalette::Text, IconItemRenderer::HeadlineColor);
    view->setPalette(palette);
    view->setFrameShape(QFrame::NoFrame);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->viewport()->setAttribute(Qt::WA_Hover);
    // Every row has the size of the first, so a long page is laid out without measuring each row.
    view->setUniformItemSizes(true);
    view->setModel(new ListItemModel(view));
}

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
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant ListItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= _rows.size())
        return {};
    const QVariant &row = _rows.at(index.row());
    if (role == RowRole)
        return row;
    if (role == Qt::DisplayRole) {
        if (row.typeId() == QMetaType::QString)
            return row;
        if (row.metaType() == QMetaType::fromType<std::shared_ptr<LinkItemVO>>()) {
            const auto link = row.value<std::shared_ptr<LinkItemVO>>();
            return link ? QVariant(link->title) : QVariant();
        }
        if (row.metaType() != QMetaType::fromType<std::shared_ptr<CatalogItemVO>>())
            return {};
        const auto title = row.value<std::shared_ptr<CatalogItemVO>>();
        if (!title)
            return {};
        return title->titleRegular().isEmpty() ? title->titleShort() : title->titleRegular();
    }
    return {};
}
