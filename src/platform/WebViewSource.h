#pragma once

#include <memory>

class WebView;

// Where the screens' web views come from. The first one of a start can be held back until its
// screen has painted: the engine's first profile and page take about as long as the rest of the
// start, and the first screen need not wait for them. Lives in the context.
class WebViewSource
{
public:
    WebViewSource();
    ~WebViewSource();
    WebViewSource(const WebViewSource &) = delete;
    WebViewSource &operator=(const WebViewSource &) = delete;

    // The next web view asked for waits for its screen's first paint.
    void holdUntilPainted() { _held = true; }
    bool isHeld() const { return _held; }
    // A new web view; the hold ends with it.
    std::unique_ptr<WebView> take();

private:
    bool _held = false;
};
