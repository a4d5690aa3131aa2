/*
 * Finds the registration for an interface and id; the header's templates use this one lookup both
 * to name the class and to create it.
 */
#include "core/foundation/class_factory.h"

#include "core/foundation/class_name.h"
#include "platform/base/assert.h"

namespace lumora {

const QELFactory::Registration& QELFactory::registration(std::type_index protocol, const Id& id) const
{
    const auto found = m_registrations.find({protocol, id});
    if (found == m_registrations.end())
        raiseInconsistency(formatText("No class is set to be default to protocol %@", className(protocol)));
    return found->second;
}

} // namespace lumora
