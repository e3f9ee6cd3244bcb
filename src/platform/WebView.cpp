#include "platform/WebView.h"

#include "platform/UrlOpener.h"
#include "platform/WebPage.h"

#include <QApplication>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

using namespace Qt::StringLiterals;

WebView::WebView(QObject *parent)
    : QObject(parent)
    , _profile(new QWebEngineProfile(this)) // no storage name: off the record
{
    // A page may open a window only when a person asked for it; WebPage turns that into a link.
    _profile->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // Nothing shows a page's icon: fetching it is a request per page for nothing.
    _profile->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    _page = new WebPage(_profile, [this](const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        return decide(url, type, isMainFrame);
    });
    connect(_page, &QWebEnginePage::loadFinished, this, &WebView::loadFinished);
    // Not loadFinished(false), which a cancelled navigation gives too.
    connect(_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo &info) {
        if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            Q_EMIT loadFailed(info.url());
    });
    qApp->installEventFilter(this);
}

WebView::~WebView()
{
    qApp->removeEventFilter(this);
    delete _view;
    delete _page; // before its profile, which the engine insists on
}

void WebView::attach(QWidget *surface)
{
    if (!surface)
        return;
    if (!_view) {
        _view = new QWebEngineView(surface);
        _view->setPage(_page);
    } else if (_view->parentWidget() != surface) {
        _view->setParent(surface);
    }
    _surface = surface;
    _view->setGeometry(_viewport);
    _view->show();
    _view->raise();
}

void WebView::detach()
{
    if (_view)
        _view->hide();
}

bool WebView::isAttached() const
{
    return _view && !_view->isHidden();
}

void WebView::setViewport(const QRect &rect)
{
    _viewport = rect;
    if (_view)
        _view->setGeometry(rect);
}

void WebView::load(const QUrl &url)
{
    _home = url;
    _page->load(url);
}

QUrl WebView::url() const
{
    return _page->url();
}

void WebView::openLinksOutside(UrlOpener *opener)
{
    _opener = opener;
}

bool WebView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::TouchEnd:
        if (_view && watched->isWidgetType()
            && (watched == _view || _view->isAncestorOf(static_cast<QWidget *>(watched))))
            _sincePersonActed.start();
        break;
    default:
        break;
    }
    return false;
}

bool WebView::personActedRecently() const
{
    return _sincePersonActed.isValid() && _sincePersonActed.elapsed() <= PersonWindowMs;
}

bool WebView::decide(const QUrl &url, int type, bool isMainFrame)
{
    if (!isMainFrame)
        return true;
    Q_EMIT locationChanging(url);
    if (!_opener || url.adjusted(QUrl::RemoveFragment) == _home.adjusted(QUrl::RemoveFragment))
        return true;

    // Redirects and scripts never count and go nowhere: only what a person clicked or submitted
    // leaves the page, for the browser, so a page cannot take the view elsewhere, nor make us open
    // the browser, or reload it, over and over.
    const bool followed = type == QWebEnginePage::NavigationTypeLinkClicked
                          || type == QWebEnginePage::NavigationTypeFormSubmitted;
    if (!followed || !personActedRecently())
        return false;

    _sincePersonActed.invalidate(); // one click, one address opened
    const bool opened = _opener->open(url, {u"http"_s, u"https"_s});
    Q_EMIT linkIntercepted(url, opened);
    // Not from inside the engine's own question.
    QTimer::singleShot(0, this, [this] {
        if (_home.isValid())
            _page->load(_home);
    });
    return false;
}
