#pragma once

#include "platform/UrlOpener.h"

#include <QList>

// Records the URLs it was let open instead of opening them.
class RecordingUrlOpener : public UrlOpener
{
public:
    QList<QUrl> opened;

protected:
    bool openUrl(const QUrl &url) override;
};
