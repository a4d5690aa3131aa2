/*
 * Turns a type's mangled name into its last readable part, or uses the mangled name when
 * demangling fails.
 */
#include "core/foundation/class_name.h"

#include <cstdlib>
#include <cxxabi.h>

namespace lumora {

QString className(std::type_index type)
{
    // The demangler allocates its text with malloc, so it must be released with free.
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    return QString::fromUtf8(name ? name.get() : type.name()).section("::", -1);
}

} // namespace lumora
