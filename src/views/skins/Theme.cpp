#include "views/skins/Theme.h"

#include <QApplication>
#include <QFile>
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
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void Theme::apply(QApplication &app)
{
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
    return u":/vandry/pictures/"_s + QString::number(pictureSet) + u'/' + name + u".svg"_s;
}

QSvgRenderer *Theme::picture(const QString &path)
{
    initThemeResources();
    static QHash<QString, QPointer<QSvgRenderer>> renderers;
    QPointer<QSvgRenderer> &renderer = renderers[path];
    if (!renderer)
        renderer = new QSvgRenderer(path, qApp);
    return renderer;
}

QPixmap Theme::pixmap(const QString &path, qreal devicePixelRatio)
{
    const QString key = path + u'@' + QString::number(devicePixelRatio);
    QPixmap result;
    if (QPixmapCache::find(key, &result))
        return result;
    QSvgRenderer *renderer = picture(path);
    if (!renderer->isValid())
        return {};
    result = QPixmap(renderer->defaultSize() * devicePixelRatio);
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
    return pictureSet(densityClass) / 160.0;
}

QPixmap Theme::densityPixmap(const QString &path, int densityClass, qreal devicePixelRatio)
{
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
