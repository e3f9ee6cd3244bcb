#pragma once

#include <memory>

class WebView;

// A web view made ahead of need, for the next one asked for: the engine's first profile and page
// take a good part of a second, which the start-up spends while its requests are out rather than
// after them. Lives in the context, so it goes before the application does.
class PreparedWebView
{
public:
    PreparedWebView();
    ~PreparedWebView();
    PreparedWebView(const PreparedWebView &) = delete;
    PreparedWebView &operator=(const PreparedWebView &) = delete;

    // Makes the view unless one is held already.
    void prepare();
    bool isPrepared() const { return bool(_view); }
    // The held view, else a new one.
    std::unique_ptr<WebView> take();

private:
    std::unique_ptr<WebView> _view;
};
