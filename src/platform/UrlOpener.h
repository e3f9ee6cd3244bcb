#pragma once

#include <QStringList>
#include <QUrl>

// Opens a URL with the system's handler, but only when its scheme is one the caller allows
// (e.g. {"http", "https"} for web pages, {"mailto"} for a report).
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;

    // False when the URL is invalid, its scheme is not allowed, or the system refused it.
    bool open(const QUrl &url, const QStringList &allowedSchemes);

protected:
    virtual bool openUrl(const QUrl &url) = 0;
};
