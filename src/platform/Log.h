#pragma once

#include <QLoggingCategory>

// The application's logging categories. Debug output of each is switched with QT_LOGGING_RULES,
// e.g. QT_LOGGING_RULES="vandry.api.trace.debug=true". Tracing of requests is off by default.
Q_DECLARE_LOGGING_CATEGORY(lcApi)      // vandry.api: the web API client
Q_DECLARE_LOGGING_CATEGORY(lcApiTrace) // vandry.api.trace: requests and faults, redacted
Q_DECLARE_LOGGING_CATEGORY(lcStore)    // vandry.store: key-value and secret stores
Q_DECLARE_LOGGING_CATEGORY(lcUi)       // vandry.ui: screens, navigation, device
Q_DECLARE_LOGGING_CATEGORY(lcNet)      // vandry.net: the HTTP loader
