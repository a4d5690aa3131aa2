// Process-wide announcements with a typed payload. Declare each beside the class that posts it:
//
//     inline constexpr Notification<QString> kIssueAddedNotification{"kIssueAddedNotification"};
#pragma once

#include "platform/reactive/signal.h"

namespace lumora {

namespace raw {
// The notification centre: one channel for each declared notification.
Subject channelFor(const void* notification);
} // namespace raw

template<typename Payload = Unit>
class Notification {
public:
    explicit constexpr Notification(const char* name)
        : m_name(name)
    {
    }
    Notification(const Notification&) = delete;

    const char* name() const { return m_name; }

    // Observers run on the posting thread.
    void post(Payload payload = {}) const
    {
        raw::channelFor(this).send({raw::Event::Kind::Next, raw::box<Payload>(std::move(payload))});
    }
    Signal<Payload> signal() const { return Signal<Payload>(raw::channelFor(this).signal()); }

private:
    const char* m_name;
};

} // namespace lumora
