/*
 * Paints a list row with an icon on the left, a bold headline with optional message lines in the
 * middle, and an optional decorator on the right. Setters supply the sizes and the functions that
 * turn a row's data into text; sizeHint and paint both work from them, so their spacing has to
 * agree. Icons come from the view's request queue, with the placeholder as the stand-by.
 */
#include "views/renderers/IconItemRenderer.h"

#include "views/components/ListItemModel.h"
#include "views/renderers/ComplexIconRenderer.h"
#include "views/renderers/ImageRequestQueue.h"

#include <QFontMetrics>
#include <QPainter>

IconItemRenderer::IconItemRenderer(int applicationDPI, QObject *parent)
    : QStyledItemDelegate(parent), _dpi(applicationDPI)
{
}

IconItemRenderer::~IconItemRenderer() = default;

void IconItemRenderer::setIconField(const QString &field)
{
    _iconField = field;
}

void IconItemRenderer::setIconSize(int width, int height)
{
    _iconSize = QSize(width, height);
}

// The size counts even without a painter: sizeHint and the text width reserve the room either way.
void IconItemRenderer::setDecorator(DecoratorPainter paint, QSize size)
{
    _decorator = std::move(paint);
    _decoratorSize = size;
}

void IconItemRenderer::setMessageFunction(LabelFunction function)
{
    _messageFunction = std::move(function);
}

void IconItemRenderer::setHeadlineFunction(LabelFunction function)
{
    _headlineFunction = std::move(function);
}

// Without a headline function the model's display text is the headline.
QString IconItemRenderer::headlineOf(const QModelIndex &index) const
{
    return _headlineFunction ? _headlineFunction(index.data(ListItemModel::RowRole))
                             : index.data(Qt::DisplayRole).toString();
}

void IconItemRenderer::setIconPlaceholder(const QPixmap &placeholder)
{
    _placeholder = placeholder;
}

QRect IconItemRenderer::decoratorBox(const QRect &row) const
{
    const QRect inner = row.marginsRemoved(Padding);
    // The decorator ends flush with the padded area. QRect's right() is the last column inside, so
    // with an area from 10 to 209 and a decorator 30 wide, the left edge is 209 + 1 - 30 = 180.
    return QRect(inner.right() + 1 - _decoratorSize.width(),
                 inner.top() + (inner.height() - _decoratorSize.height()) / 2, _decoratorSize.width(),
                 _decoratorSize.height());
}

QRect IconItemRenderer::decoratorRect(const QRect &row) const
{
    const QRect box = decoratorBox(row);
    QRect rect(QPoint(0, 0), _decoratorSize);
    rect.moveCenter(box.center());
    return rect;
}

QSize IconItemRenderer::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QFont headline = option.font;
    headline.setBold(true);
    const QString message = _messageFunction ? _messageFunction(index.data(ListItemModel::RowRole)) : QString();
    // Lines are counted by their breaks: a text with one '\n' gives 2, and an empty text gives 0
    // rather than 1.
    const int lines = message.isEmpty() ? 0 : static_cast<int>(message.count(QLatin1Char('\n'))) + 1;
    // The bold font is measured for the headline because paint draws it bold; the 4 is the space
    // paint leaves between headline and message.
    const int textHeight = QFontMetrics(headline).height() + lines * QFontMetrics(option.font).lineSpacing() + 4;
    const int height = qMax(qMax(_iconSize.height(), _decoratorSize.height()), textHeight);
    // The 100 is the room set aside for text. At exactly this width the text gets 100 less one
    // Gap, because paint keeps a Gap on both sides of it.
    return QSize(Padding.left() + _iconSize.width() + Gap + 100 + _decoratorSize.width() + Padding.right(),
                 height + Padding.top() + Padding.bottom());
}

void IconItemRenderer::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    const QRect row = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->fillRect(row, selected ? SelectionColor : BackgroundColor);
    // The separator takes the row's own last pixel line, drawn after the fill so that it stays
    // visible on a selected row too.
    painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), SeparatorColor);

    const QRect inner = row.marginsRemoved(Padding);
    const QRect icon(inner.left(), inner.top() + (inner.height() - _iconSize.height()) / 2, _iconSize.width(),
                     _iconSize.height());
    const QVariant data = index.data(ListItemModel::RowRole);
    const QUrl url = ImageRequestQueue::iconUrl(data, _iconField);
    if (!url.isEmpty()) {
        // The placeholder is also what gets drawn when the widget has no request queue.
        QPixmap picture = _placeholder;
        if (ImageRequestQueue *queue = ImageRequestQueue::forView(option.widget)) {
            const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
            // The size is scaled to device pixels, and the delay is the one the picture tiles use,
            // so both renderers wait equally long.
            picture = queue->picture(index, url, _iconSize * ratio, _placeholder,
                                     ComplexIconRenderer::defaultStyle().iconDelayMs);
        }
        if (!picture.isNull())
            painter->drawPixmap(icon, picture);
    }

    const QRect decorator = decoratorRect(row);
    if (_decorator && !_decoratorSize.isEmpty())
        _decorator(*painter, decorator, _dpi);

    // drawText never reads markup, so network text stays plain.
    const int textLeft = icon.right() + 1 + Gap;
    // The text runs from one Gap after the icon to one Gap before the decorator's box, whatever
    // the row's width.
    const QRect text(textLeft, inner.top(), decoratorBox(row).left() - Gap - textLeft, inner.height());
    QFont headlineFont = option.font;
    headlineFont.setBold(true);
    const QFontMetrics headlineMetrics(headlineFont);
    painter->setFont(headlineFont);
    painter->setPen(HeadlineColor);
    const QString headline = headlineOf(index);
    // A row without a second text centres its name.
    const int headlineTop =
            _messageFunction ? text.top() : text.top() + (text.height() - headlineMetrics.height()) / 2;
    // Text wider than the column is cut with an ellipsis, so it cannot run into the decorator.
    painter->drawText(QRect(text.left(), headlineTop, text.width(), headlineMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      headlineMetrics.elidedText(headline, Qt::ElideRight, text.width()));

    if (_messageFunction) {
        painter->setFont(option.font);
        // The message takes the headline's colour on a selected row, where the fill behind it
        // differs.
        painter->setPen(selected ? HeadlineColor : MessageColor);
        const QFontMetrics metrics(option.font);
        int y = text.top() + headlineMetrics.height() + 4;
        const QStringList lines = _messageFunction(data).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            // A line that would not fit whole is dropped along with those after it. With the text
            // area from 0 to 49, a headline 20 high and lines of 16, the first line starts at 24
            // and ends by 40; the second would need 56, more than 50, so the loop stops.
            if (y + metrics.height() > text.bottom() + 1)
                break;
            painter->drawText(QRect(text.left(), y, text.width(), metrics.height()),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              metrics.elidedText(line, Qt::ElideRight, text.width()));
            // Advances by line spacing, the same measure sizeHint multiplies by the number of
            // lines.
            y += metrics.lineSpacing();
        }
    }
    // Undoes the font and pen changes, which would otherwise carry over to the next item painted
    // with this painter.
    painter->restore();
}
