#include "platform/Log.h"

// Debug output is off unless a logging rule switches it on (the trace category keeps info off too).
Q_LOGGING_CATEGORY(lcApi, "vandry.api", QtInfoMsg)
Q_LOGGING_CATEGORY(lcApiTrace, "vandry.api.trace", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStore, "vandry.store", QtInfoMsg)
Q_LOGGING_CATEGORY(lcUi, "vandry.ui", QtInfoMsg)
Q_LOGGING_CATEGORY(lcNet, "vandry.net", QtInfoMsg)
