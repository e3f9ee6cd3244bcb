/*
 * Supplies the application's colours, style sheet and pictures from built-in resources. apply()
 * sets the style, palette and sheet. For pictures, picturePath() turns a name into a resource
 * path, picture() keeps a renderer for that path, and pixmap() rasterises it into QPixmapCache,
 * from which densityPixmap() and paintBorder() draw. The renderers belong to the QApplication, so
 * it must exist before a picture is asked for, and all of this stays on the GUI thread.
 */
#include "views/skins/Theme.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QSvgRenderer>
#include <QtWidgets/qdrawutil.h>

using namespace Qt::StringLiterals;

// The resources live in a static library, so they must be registered by hand.
static void initThemeResources()
{
    // The local static runs the registration on the first call only, so each entry point can call
    // this function freely.
    static const bool done = [] {
        Q_INIT_RESOURCE(theme);
        return true;
    }();
    Q_UNUSED(done);
}

QString Theme::styleSheet()
{
    initThemeResources();
    QFile file(u":/vandry/theme/vandry.qss"_s);
    // Without the resource the sheet is empty, and apply() then leaves the controls to the palette
    // alone.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QPalette Theme::palette()
{
    const QColor face(0x1c, 0x1c, 0x1f), raised(0x2c, 0x2c, 0x32), field(0x26, 0x26, 0x2b);
    const QColor text(0xf4, 0xf4, 0xf6), dimmed(0x6c, 0x6c, 0x74), accent(0xb3, 0x20, 0x2a);
    QPalette palette(raised, face);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, field);
    palette.setColor(QPalette::AlternateBase, raised);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, raised);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x4a, 0x4a, 0x52));
    palette.setColor(QPalette::Midlight, QColor(0x3a, 0x3a, 0x41));
    palette.setColor(QPalette::Mid, QColor(0x26, 0x26, 0x2b));
    palette.setColor(QPalette::Dark, QColor(0x12, 0x12, 0x14));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(0x2f, 0x2f, 0x35));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x8a, 0x92));
    palette.setColor(QPalette::Link, QColor(0xe8, 0x44, 0x4c));
    // The two-argument setColor() writes to every colour group, so the dimmed text for disabled
    // controls must be set after it or it would be overwritten.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, dimmed);
    return palette;
}

void Theme::apply(QApplication &app)
{
    // The desktop's own style may ignore the palette (and draw light scroll bars and buttons);
    // Fusion draws every control from it.
    if (QStyle *fusion = QStyleFactory::create(u"Fusion"_s))
        app.setStyle(fusion);
    app.setPalette(palette());
    app.setStyleSheet(styleSheet());
}

int Theme::pictureSet(int densityClass)
{
    return densityClass == 240 || densityClass == 320 ? densityClass : 160;
}

QString Theme::picturePath(const QString &name)
{
    return u":/vandry/pictures/"_s + name + u".svg"_s;
}

QString Theme::picturePath(const QString &name, int pictureSet)
{
    // For the name WhiteButton_up and the set 240 this gives
    // :/vandry/pictures/240/WhiteButton_up.svg.
    return u":/vandry/pictures/"_s + QString::number(pictureSet) + u'/' + name + u".svg"_s;
}

QSvgRenderer *Theme::picture(const QString &path)
{
    initThemeResources();
    static QHash<QString, QPointer<QSvgRenderer>> renderers;
    // A new path gets a null entry here, filled through the reference. The QPointer clears itself
    // when the application deletes its renderers, so no dangling pointer stays in the table.
    QPointer<QSvgRenderer> &renderer = renderers[path];
    if (!renderer)
        renderer = new QSvgRenderer(path, qApp);
    return renderer;
}

QPixmap Theme::pixmap(const QString &path, qreal devicePixelRatio)
{
    // The ratio is part of the key, so the same picture rasterised for ratios 1 and 2 gets two
    // entries.
    const QString key = path + u'@' + QString::number(devicePixelRatio);
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;
    QSvgRenderer *renderer = picture(path);
    if (!renderer->isValid())
        return {};
    result = QPixmap(renderer->defaultSize() * devicePixelRatio);
    // The ratio must be set before the painter opens: it then works in design units. A 20 by 20
    // picture at ratio 1.5 fills 30 by 30 pixels, yet is rendered into a 20 by 20 target.
    result.setDevicePixelRatio(devicePixelRatio);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(renderer->defaultSize())));
    painter.end();
    QPixmapCache::insert(key, result);
    return result;
}

qreal Theme::densityScale(int densityClass)
{
    // The floating divisor keeps the fraction: class 240 gives 1.5, where whole numbers would give
    // 1.
    return pictureSet(densityClass) / 160.0;
}

QPixmap Theme::densityPixmap(const QString &path, int densityClass, qreal devicePixelRatio)
{
    // At class 240 and device ratio 2 a 20 by 20 picture is rasterised at ratio 3, 60 by 60
    // pixels. Tagged with ratio 2 again, it shows at 30 by 30; the cached pixmap keeps its ratio
    // 3.
    QPixmap result = pixmap(path, densityScale(densityClass) * devicePixelRatio);
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

void Theme::paintBorder(QPainter &painter, const QRect &rect, const QString &path, const QMargins &margins)
{
    const QPixmap border = pixmap(path, painter.device()->devicePixelRatioF());
    if (!border.isNull())
        qDrawBorderPixmap(&painter, rect, margins, border);
}
