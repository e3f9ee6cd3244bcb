/*
 * Paints a menu row from the record in its entry: background, separator, icon, then the label in
 * the space that remains. Colours come from the option's palette, while the sizes come from the
 * constants that sizeHint() uses too, so the two must change together.
 */
#include "views/renderers/ListMainMenuViewInnerClass0.h"

#include "views/skins/Theme.h"

#include <QPainter>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

void ListMainMenuViewInnerClass0::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const QVariantMap entry = index.data(EntryRole).toMap();
    const QRect row = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);

    painter->save();
    painter->fillRect(row, selected ? option.palette.highlight() : option.palette.base());
    painter->setPen(option.palette.color(QPalette::AlternateBase));
    painter->drawLine(row.bottomLeft(), row.bottomRight());

    const QRect icon(row.left() + Padding, row.top() + (row.height() - IconSize) / 2, IconSize, IconSize);
    // An invalid picture leaves its space empty and the label stays where it is.
    if (QSvgRenderer *picture = Theme::picture(entry.value(u"icon"_s).toString()); picture->isValid())
        picture->render(painter, icon);

    // QRect::right() is the last pixel inside, hence the 1; the label starts 8 + 54 + 16 = 78
    // pixels from the row's left.
    const QRect text = row.adjusted(icon.right() + 1 + 2 * Padding - row.left(), 0, -Padding, 0);
    QFont font = option.font;
    font.setPointSizeF(font.pointSizeF() * 1.2);
    painter->setFont(font);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // drawText never reads markup, so a label is shown as it stands.
    painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                      QFontMetrics(font).elidedText(entry.value(u"label"_s).toString(), Qt::ElideRight, text.width()));
    painter->restore();
}

// Gives 78 by 70, which is the icon with its padding and no room for the label.
QSize ListMainMenuViewInnerClass0::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The list is as wide as the menu; a long label is elided rather than scrolled to.
    return {IconSize + 3 * Padding, IconSize + 2 * Padding};
}
