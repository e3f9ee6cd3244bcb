/*
 * Taking moves the held view out and leaves the holder empty, so a later prepare() makes another
 * one.
 */
#include "platform/PreparedWebView.h"

#include "platform/WebView.h"

PreparedWebView::PreparedWebView() = default;

PreparedWebView::~PreparedWebView() = default;

void PreparedWebView::prepare()
{
    if (!_view)
        _view = std::make_unique<WebView>();
}

std::unique_ptr<WebView> PreparedWebView::take()
{
    return _view ? std::move(_view) : std::make_unique<WebView>();
}
