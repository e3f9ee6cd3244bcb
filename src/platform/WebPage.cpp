#include "platform/WebPage.h"

WebPage::WebPage(QWebEngineProfile *profile, Decide decide, QObject *parent)
    : QWebEnginePage(profile, parent)
    , _decide(std::move(decide))
{
}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return _decide ? _decide(url, type, isMainFrame) : true;
}

QWebEnginePage *WebPage::createWindow(WebWindowType)
{
    // The engine loads the new window's address into the page returned; this one only forwards
    // that first navigation and goes away, so nothing ever shows or runs in it.
    auto *window = new WebPage(profile(), {}, this);
    window->_decide = [decide = _decide, window](const QUrl &url, NavigationType, bool isMainFrame) {
        if (isMainFrame) {
            if (decide)
                decide(url, NavigationTypeLinkClicked, true);
            window->deleteLater();
        }
        return false;
    };
    return window;
}
