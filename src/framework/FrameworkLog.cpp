/*
 * Defines the framework's log category and turns type names into readable ones for its messages.
 */
#include "framework/FrameworkLog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

Q_LOGGING_CATEGORY(lcFramework, "vandry.framework")

QString typeName(std::type_index type)
{
    int status = 0;
    // The demangler allocates with malloc, hence std::free; on failure the raw name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(
            abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}
