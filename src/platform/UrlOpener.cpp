#include "platform/UrlOpener.h"

#include "platform/Log.h"

bool UrlOpener::open(const QUrl &url, const QStringList &allowedSchemes)
{
    if (!url.isValid() || !allowedSchemes.contains(url.scheme(), Qt::CaseInsensitive)) {
        // Only the scheme: the address itself may carry tokens.
        qCWarning(lcUi) << "Refused to open an address of scheme" << url.scheme();
        return false;
    }
    return openUrl(url);
}
