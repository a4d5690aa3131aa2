/*
 * Keeps one process-wide property behind applicationState(), so that its callers share one value.
 */
#include "platform/reactive/app_events.h"

#include "platform/base/never_destroyed.h"

namespace lumora {

Property<ApplicationState>& applicationState() { return neverDestroyed<Property<ApplicationState>>(); }

} // namespace lumora
