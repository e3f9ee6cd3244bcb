#pragma once

#include "platform/UrlOpener.h"

// Opens URLs with QDesktopServices.
class DesktopUrlOpener : public UrlOpener
{
protected:
    bool openUrl(const QUrl &url) override;
};
