/*
 * Builds a new WebView per take(), clearing the hold before construction starts.
 */
#include "platform/WebViewSource.h"

#include "platform/WebView.h"

WebViewSource::WebViewSource() = default;

WebViewSource::~WebViewSource() = default;

std::unique_ptr<WebView> WebViewSource::take()
{
    _held = false;
    return std::make_unique<WebView>();
}
