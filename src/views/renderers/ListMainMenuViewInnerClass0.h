#pragma once

#include <QStyledItemDelegate>

// A row of the tablet's side menu: the section's icon, 54 by 54 pixels, and its label. The row's
// entry (EntryRole) is a record with the fields "icon" (a picture path) and "label".
class ListMainMenuViewInnerClass0 : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int EntryRole = Qt::UserRole + 1;
    static constexpr int IconSize = 54;
    static constexpr int Padding = 8;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
