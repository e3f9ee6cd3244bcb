#pragma once

#include <QMargins>
#include <QPalette>
#include <QPixmap>
#include <QString>

class QApplication;
class QPainter;
class QSvgRenderer;

// The application's look: the style sheet that colours the skins and the common controls, and
// the vector pictures, chosen by the density class where they come in sets.
class Theme
{
public:
    static QString styleSheet();
    // The dark face for every control that no skin or sheet rule dresses.
    static QPalette palette();
    // Called once at start-up; the style, the palette and the sheet then reach every widget of
    // the application.
    static void apply(QApplication &app);

    // The picture set for a density class: 160, 240 or 320; any other class uses the 160 set.
    static int pictureSet(int densityClass);
    static QString picturePath(const QString &name);
    static QString picturePath(const QString &name, int pictureSet);

    // One renderer per picture, shared by everything that draws it; it lives as long as the
    // application. Invalid (but not null) for a path that names no picture.
    static QSvgRenderer *picture(const QString &path);
    // The picture at its design size, for the given device pixel ratio.
    static QPixmap pixmap(const QString &path, qreal devicePixelRatio);
    // The pictures are drawn for the 160 class; the denser classes show them larger by this much.
    static qreal densityScale(int densityClass);
    // The picture at its design size scaled by the density class, sharp at the device pixel ratio.
    static QPixmap densityPixmap(const QString &path, int densityClass, qreal devicePixelRatio);
    // A border picture stretched over rect: corners as drawn, edges and middle stretched.
    static void paintBorder(QPainter &painter, const QRect &rect, const QString &path, const QMargins &margins);
};
