#pragma once

#include <QWebEnginePage>

#include <functional>

// A page that asks its owner about every navigation before it starts. A window the page tries to
// open (a link with a target) is never shown: its first address is handed to the owner as a link
// followed in the main frame.
class WebPage : public QWebEnginePage
{
    Q_OBJECT

public:
    // True lets the navigation go on.
    using Decide = std::function<bool(const QUrl &url, NavigationType type, bool isMainFrame)>;

    WebPage(QWebEngineProfile *profile, Decide decide, QObject *parent = nullptr);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    Decide _decide;
};
