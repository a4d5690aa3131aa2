/*
 * Ends a failed check by logging it and throwing AssertionFailure; failAssertion composes the full
 * reason and leaves the throwing to raiseInconsistency.
 */
#include "platform/base/assert.h"

#include "platform/base/log.h"

namespace lumora {

void failAssertion(const char* expression, const char* file, int line, const char* function, const QString& description)
{
    const QString reason = formatText(
        "Assertion failed with expression (%s) in %@:%i %s. %@", expression, file, line, function, description);
    LOG_ERROR("Description: %@", description);
    raiseInconsistency(reason);
}

void raiseInconsistency(const QString& reason)
{
    // Logged before the throw, so the reason is on record even if a caller catches the exception.
    LOG_ERROR("Reason: %@", reason);
    throw AssertionFailure(reason.toStdString());
}

} // namespace lumora
