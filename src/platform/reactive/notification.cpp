/*
 * Finds the channel of a notification by the address of its object, so that post() and signal()
 * meet in one Subject.
 */
#include "platform/reactive/notification.h"

#include "platform/base/never_destroyed.h"

#include <map>
#include <mutex>

namespace lumora::raw {

namespace {

struct Centre {
    std::mutex mutex;
    std::map<const void*, Subject> channels;
};

} // namespace

Subject channelFor(const void* notification)
{
    auto& centre = neverDestroyed<Centre>();
    const std::lock_guard lock(centre.mutex);
    // Capacity 0 replays no earlier posts to a new observer.
    return centre.channels.try_emplace(notification, 0).first->second;
}

} // namespace lumora::raw
