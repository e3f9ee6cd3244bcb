#pragma once

#include "support/Wait.h"

#include <QString>
#include <QVariant>

#include <optional>

class QWebEnginePage;

// Runs a script in the page and waits for its answer; none when the page gives none within ms.
// The answer is written into state the callback shares, so one that comes after the wait gave up
// lands in nothing that is gone.
std::optional<QVariant> runPageScript(QWebEnginePage *page, const QString &script, int ms = WaitMs);
