// Checks for programming errors. They log and throw in every build; no file, server, page or push may reach one.
#pragma once

#include "platform/base/format.h"

#include <stdexcept>

namespace lumora {

class AssertionFailure final : public std::logic_error {
public:
    using logic_error::logic_error;
};

[[noreturn]] void failAssertion(
    const char* expression, const char* file, int line, const char* function, const QString& description);

// Throws with exactly this reason.
[[noreturn]] void raiseInconsistency(const QString& reason);

} // namespace lumora

// LUMORA_ASSERT(index < count, "No page %i", index)
#define LUMORA_ASSERT(condition, ...)                                                                                  \
    ((condition) ? void()                                                                                              \
                 : ::lumora::failAssertion(                                                                            \
                     #condition, __FILE_NAME__, __LINE__, __func__, ::lumora::formatText(__VA_ARGS__)))
#define LUMORA_ASSERT_PARAMETER(condition) LUMORA_ASSERT(condition, "Invalid parameter not satisfying: %s", #condition)
