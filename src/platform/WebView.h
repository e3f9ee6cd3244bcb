#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QUrl>
#include <QWebEngineView>
#include <QWidget>

class QWebEngineProfile;

class UrlOpener;
class WebPage;

// A web page drawn over a rectangle of the application's window, above its own controls, in a
// private profile that keeps no cookies, cache or history beyond its own life. Every main-frame
// navigation is announced before it starts. With openLinksOutside(), the page stays where it was
// loaded: a link a person follows away from it is opened in the browser instead, and the page is
// loaded again; every other navigation away (a redirect, a script) is cancelled.
class WebView : public QObject
{
    Q_OBJECT

public:
    // A link followed this long after a person's click or key press counts as theirs: long enough
    // for a busy machine to start the navigation, short enough that a page cannot wait for a click.
    static constexpr int PersonWindowMs = 4000;

    explicit WebView(QObject *parent = nullptr);
    ~WebView() override;

    // Draws the page over the surface (usually the window's widget), or stops drawing it; the
    // page stays loaded either way.
    void attach(QWidget *surface);
    void detach();
    bool isAttached() const;

    // In the surface's coordinates.
    void setViewport(const QRect &rect);
    QRect viewport() const { return _viewport; }

    void load(const QUrl &url);
    QUrl url() const;

    // Only http and https addresses are opened, through the opener; others are refused.
    void openLinksOutside(UrlOpener *opener);

    QWebEngineView *widget() const { return _view; }

Q_SIGNALS:
    // The main frame is about to go to this address, for whatever reason (a link, a form, a
    // redirect, a script).
    void locationChanging(const QUrl &url);
    void loadFinished(bool ok);
    // The page could not be had (no answer, an error status): the engine's own error page is
    // what the view now shows.
    void loadFailed(const QUrl &url);
    // A link a person followed was sent to the browser (or refused) instead.
    void linkIntercepted(const QUrl &url, bool opened);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool decide(const QUrl &url, int type, bool isMainFrame);
    bool personActedRecently() const;

    QWebEngineProfile *_profile;
    WebPage *_page;
    QPointer<QWebEngineView> _view;
    QPointer<QWidget> _surface;
    UrlOpener *_opener = nullptr;
    QUrl _home;
    QRect _viewport;
    QElapsedTimer _sincePersonActed;
};
