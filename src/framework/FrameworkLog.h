#pragma once

#include <QLoggingCategory>
#include <QString>

#include <typeindex>

Q_DECLARE_LOGGING_CATEGORY(lcFramework)

// Readable class name for wiring messages ("LoadingMediator", not a mangled symbol).
QString typeName(std::type_index type);
