#pragma once

#include "platform/UrlOpener.h"

#include <QList>

// Records the URLs it was let open instead of opening them. With refuse on, it records them and
// answers as a desktop with nothing to open them with.
class RecordingUrlOpener : public UrlOpener
{
public:
    QList<QUrl> opened;
    bool refuse = false;

protected:
    bool openUrl(const QUrl &url) override;
};
