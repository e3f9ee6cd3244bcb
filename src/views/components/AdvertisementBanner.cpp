#include "views/components/AdvertisementBanner.h"

#include "platform/Configuration.h"
#include "platform/WebView.h"
#include "platform/WebViewSource.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>

QUrl AdvertisementBanner::address(const Configuration &configuration, int densityClass, const QString &suffix)
{
    return QUrl::fromEncoded(
            (configuration.value(Configuration::MakerBase) + PATH + QString::number(densityClass) + suffix).toUtf8(),
            QUrl::StrictMode);
}

AdvertisementBanner::AdvertisementBanner(QWidget &holder, UrlOpener &opener, WebViewSource &source, QObject *parent)
    : QObject(parent), _holder(&holder), _opener(opener), _source(source)
{
    holder.installEventFilter(this);
}

AdvertisementBanner::~AdvertisementBanner() = default;

void AdvertisementBanner::create(const QUrl &address)
{
    if (!_holder)
        return;
    if (!_webView) {
        _address = address;
        _hidden = false;
        if (_source.isHeld() && !_holderPainted)
            return;
        makeWebView();
    }
    position();
    // A screen just put on screen may not have laid out its holder yet.
    positionNextFrame();
}

void AdvertisementBanner::makeWebView()
{
    _webView = _source.take();
    // Redirects and scripts in the page can neither open anything nor make it reload over and over.
    _webView->openLinksOutside(&_opener);
    connect(_webView.get(), &WebView::linkIntercepted, this, [this](const QUrl &address, bool opened) {
        if (!opened)
            Q_EMIT openFailed(address);
    });
    // The engine's error page is a light patch in the dark theme; the holder's own face stays.
    _failed = false;
    connect(_webView.get(), &WebView::loadFailed, this, [this] {
        _failed = true;
        hide();
    });
    _webView->attach(_holder->window());
    // A menu opened over the screen before the view came keeps it away.
    if (_hidden)
        _webView->detach();
    _webView->load(_address);
}

void AdvertisementBanner::destroy()
{
    _webView.reset();
    _address = QUrl();
}

void AdvertisementBanner::show()
{
    if (!_holder || _failed)
        return;
    _hidden = false;
    if (!_webView)
        return;
    _webView->attach(_holder->window());
    positionNextFrame();
}

void AdvertisementBanner::hide()
{
    _hidden = true;
    if (_webView)
        _webView->detach();
}

void AdvertisementBanner::toggleMenu(QWidget &menu)
{
    if (!menu.isHidden()) {
        menu.hide();
        show();
    } else {
        menu.show();
        menu.raise();
        hide();
    }
}

void AdvertisementBanner::position()
{
    if (!_webView || !_holder)
        return;
    QPoint corner = _holder->mapTo(_holder->window(), QPoint(0, 0));
    // A screen sliding in from the left must not push the banner off the window.
    corner.setX(std::max(corner.x(), 0));
    _webView->setViewport(QRect(corner, _holder->size()));
}

bool AdvertisementBanner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _holder && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        position();
    if (watched == _holder && event->type() == QEvent::Paint && !_holderPainted) {
        _holderPainted = true;
        // Once the frame is out.
        QTimer::singleShot(0, this, [this] {
            if (!_webView && _address.isValid() && _holder) {
                makeWebView();
                position();
            }
        });
    }
    return QObject::eventFilter(watched, event);
}

void AdvertisementBanner::positionNextFrame()
{
    QTimer::singleShot(0, this, &AdvertisementBanner::position);
}
