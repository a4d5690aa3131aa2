// The one process-wide T, made on first use. It is never destroyed, so other threads may use it while the process ends.
#pragma once

namespace lumora {

template<typename T>
T& neverDestroyed()
{
    static T* const instance = new T;
    return *instance;
}

} // namespace lumora
