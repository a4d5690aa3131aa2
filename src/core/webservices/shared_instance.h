// The one instance of a service, which can be exchanged for a fresh one. Safe on any thread.
#pragma once

#include "platform/base/never_destroyed.h"

#include <memory>
#include <mutex>
#include <vector>

namespace lumora {

// A service derives from this, and makes it a friend if its constructor is private.
template<typename Service>
class SharedInstance {
public:
    static Service& instance()
    {
        auto& shared = neverDestroyed<Instances>();
        const std::lock_guard lock(shared.mutex);
        if (!shared.current)
            shared.current = shared.all.emplace_back(new Service).get();
        return *shared.current;
    }

    // The next instance() starts afresh. The forgotten service goes on serving those who subscribed to it.
    static void resetInstance()
    {
        auto& shared = neverDestroyed<Instances>();
        const std::lock_guard lock(shared.mutex);
        shared.current = nullptr;
    }

private:
    struct Instances {
        std::mutex mutex;
        Service* current = nullptr;
        // None is ever destroyed, since running requests refer to their service.
        std::vector<std::unique_ptr<Service>> all;
    };
};

} // namespace lumora
