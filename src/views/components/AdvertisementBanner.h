#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

class Configuration;
class UrlOpener;
class WebView;
class WebViewSource;

// The maker's advertisement drawn over a screen's holder widget, re-placed whenever the holder
// moves or resizes. The page lies above every widget of the window, so it steps aside while a
// menu covers the holder; hidden, it keeps its page. Only a link a person follows leaves the
// page, and only for the browser. A page that fails to load is not shown: the holder keeps its face.
class AdvertisementBanner : public QObject
{
    Q_OBJECT

public:
    static inline const QString PATH = QStringLiteral("/vandry/android/");

    // The page for the density class, whose name goes on with suffix ("dpi.html").
    static QUrl address(const Configuration &configuration, int densityClass, const QString &suffix);

    AdvertisementBanner(QWidget &holder, UrlOpener &opener, WebViewSource &source, QObject *parent = nullptr);
    ~AdvertisementBanner() override;

    // Null until created, and again once destroyed.
    WebView *webView() const { return _webView.get(); }

    // Makes the web view and loads the page the first time; each time, places it at the holder.
    // While the source holds its views back, the web view comes after the holder's first paint.
    void create(const QUrl &address);
    void destroy();
    void show();
    void hide();
    // Opens or closes a menu over the screen, the banner out of its way while it is open. The
    // menu's own state decides, not whether it shows: its screen may be hidden meanwhile.
    void toggleMenu(QWidget &menu);
    void position();
    // After the layout has followed a rotation or a show.
    void positionNextFrame();

Q_SIGNALS:
    // A link the person followed that the desktop had nothing to open with.
    void openFailed(const QUrl &address);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void makeWebView();

    QPointer<QWidget> _holder;
    UrlOpener &_opener;
    WebViewSource &_source;
    std::unique_ptr<WebView> _webView;
    QUrl _address; // created, until destroyed
    bool _holderPainted = false;
    bool _hidden = false;
    bool _failed = false; // the page did not load: the web view stays away
};
