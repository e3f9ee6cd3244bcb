#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QScreen;

// What the application knows of the device it runs on: reported density, resolution,
// manufacturer, and the size and orientation of its window. On a desktop the command line can
// stand in for a phone or a tablet: --device phone|tablet, --density 160|240|320, --size WxH.
class Device
{
public:
    enum class Orientation { Portrait, Landscape };

    static inline const QSize PhoneSize{480, 800};
    static inline const QSize TabletSize{1280, 800};

    explicit Device(const QStringList &arguments = {});

    QStringList warnings() const { return _warnings; }

    // The window whose size and screen count from now on.
    void setWindow(QWidget *window) { _window = window; }
    // The size the window should start with: --size, else that of --device; invalid when neither.
    QSize preferredWindowSize() const { return _sizeOverride; }

    int dpi() const;           // reported density, dots per inch
    int densityClass() const;  // 160, 240 or 320
    QSize resolution() const;  // the screen, in device pixels
    QString manufacturer() const;
    QSize size() const;        // the application's window
    Orientation orientation() const;
    bool isTablet() const;     // longer side of the application over 1000 pixels
    // The phone or the tablet layout: decided by the window's size the first time it is asked
    // (the application's mediator asks before any screen shows), then kept, so that a rotation
    // turns a tablet on its side and a phone's window made large stays a phone.
    bool hasTabletLayout() const;

    // The default classification of a reported density into 160, 240 or 320.
    static int classify(int dpi);

    // Ends the application at once (the back and home keys on the first screen, the exit window).
    void exitApplication();
    // In place of ending the event loop; tests record the exit instead.
    void setExitHandler(std::function<void()> handler) { _exitHandler = std::move(handler); }

private:
    const QScreen *screen() const;

    QPointer<QWidget> _window;
    QSize _sizeOverride;
    int _densityOverride = 0;
    mutable std::optional<bool> _tabletLayout;
    QStringList _warnings;
    std::function<void()> _exitHandler;
};
