// How often subscribed issues and publications are fetched again.
#pragma once

#include "core/webservices/configuration/configuration_manager.h"

namespace lumora {

// The seconds that the current configuration gives in that field, or a minute.
inline double refreshInterval(double QELConfiguration::*field)
{
    constexpr double kDefaultSeconds = 60;
    const ConfigurationPtr configuration = QELConfigurationManager::configuration();
    return configuration && (*configuration).*field > 0 ? (*configuration).*field : kDefaultSeconds;
}

} // namespace lumora
