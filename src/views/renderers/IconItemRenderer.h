#pragma once

#include "utils/LabelUtil.h"

#include <QColor>
#include <QMargins>
#include <QPixmap>
#include <QSize>
#include <QStyledItemDelegate>

#include <functional>

class QPainter;

// The portrait title row: box art at the left, the title's name as headline, the row text under
// it and a decorator (chevron, queue handle) at the right edge. Rows are drawn, not made of
// widgets, so a long list scrolls smoothly; box art comes through the shared ImageCache after the
// same delay as the tiles'.
class IconItemRenderer : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using DecoratorPainter = std::function<void(QPainter &, const QRect &, int dpi)>;

    // The row's looks; the theme's style sheet cannot reach a delegate.
    static constexpr QMargins Padding{8, 6, 8, 6};
    static constexpr int Gap = 10;
    static inline const QColor BackgroundColor{0x1c, 0x1c, 0x1f};
    static inline const QColor SelectionColor{0xb3, 0x20, 0x2a};
    static inline const QColor HeadlineColor{0xf4, 0xf4, 0xf6};
    static inline const QColor MessageColor{0xa8, 0xa8, 0xb0};
    static inline const QColor SeparatorColor{0x2c, 0x2c, 0x32};

    explicit IconItemRenderer(int applicationDPI, QObject *parent = nullptr);
    ~IconItemRenderer() override;

    // The field of the row's title that holds the box art's address: "boxArtSmall" or "boxArtLarge".
    void setIconField(const QString &field);
    void setIconSize(int width, int height);
    // size is the decorator's size in pixels; paint draws it into the rect it is given.
    void setDecorator(DecoratorPainter paint, QSize size);
    void setMessageFunction(LabelFunction function);
    // The headline from the row's record; without one, the list's own name of the row.
    void setHeadlineFunction(LabelFunction function);
    QString headlineOf(const QModelIndex &index) const;
    void setIconPlaceholder(const QPixmap &placeholder);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    // The box at the right edge that holds the decorator, in a row of the given rectangle.
    virtual QRect decoratorBox(const QRect &row) const;
    // The decorator itself, centred in its box.
    QRect decoratorRect(const QRect &row) const;
    int applicationDPI() const { return _dpi; }
    QSize iconSize() const { return _iconSize; }

private:
    int _dpi;
    QString _iconField;
    QSize _iconSize{64, 90};
    DecoratorPainter _decorator;
    QSize _decoratorSize;
    LabelFunction _messageFunction;
    LabelFunction _headlineFunction;
    QPixmap _placeholder;
};
