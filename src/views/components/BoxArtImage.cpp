/*
 * Draws box art by looking it up in the shared ImageCache at each paint, keeping only the address
 * itself. A new source is requested when the cache has no picture for it, and the cache's loaded
 * signal then causes a repaint that looks again.
 */
#include "views/components/BoxArtImage.h"

#include "platform/ImageCache.h"

#include <QPainter>

BoxArtImage::BoxArtImage(QSize size, QWidget *parent) : QWidget(parent), _size(size)
{
    setObjectName(QStringLiteral("image"));
    setFixedSize(size);
    connect(&ImageCache::instance(), &ImageCache::loaded, this, &BoxArtImage::onLoaded);
}

void BoxArtImage::setSource(const QUrl &url)
{
    if (url == _source)
        return;
    _source = url;
    if (_source.isValid() && picture().isNull())
        ImageCache::instance().request(_source);
    update();
}

void BoxArtImage::setPlaceholder(const QPixmap &placeholder)
{
    _placeholder = placeholder;
    update();
}

QPixmap BoxArtImage::picture() const
{
    if (!_source.isValid())
        return {};
    // At ratio 2, a 100x150 widget asks for 200x300 pixels; the ratio set on the result makes it
    // measure 100x150 again.
    const qreal ratio = devicePixelRatioF();
    QPixmap shown = ImageCache::instance().cached(_source, _size * ratio);
    shown.setDevicePixelRatio(ratio);
    return shown;
}

void BoxArtImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap shown = picture();
    if (!shown.isNull())
        painter.drawPixmap(rect(), shown);
    else if (!_placeholder.isNull())
        painter.drawPixmap(rect(), _placeholder);
    else
        painter.fillRect(rect(), QColor(0x2c, 0x2c, 0x32));
}

void BoxArtImage::onLoaded(const QUrl &url)
{
    // The cache is shared, so this also hears of other widgets' pictures and of a source replaced
    // meanwhile.
    if (url == _source)
        update();
}
