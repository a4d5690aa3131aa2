// Calls a closure on every frame between a start and an expiry time. Main thread only.
#pragma once

#include "platform/base/object.h"
#include "platform/reactive/notification.h"

namespace lumora {

inline constexpr Notification<> TQBlockDisplayLinkDeallocateNotification{"TQBlockDisplayLinkDeallocateNotification"};

struct TQBlockDisplayLinkInfo {
    double timestamp = 0;
    // Of one frame.
    double duration = 0;
    // Since the start.
    double totalDuration = 0;
    // From 0 at the start to 1 at the expiry.
    float progress = 0;
};

class TQBlockDisplayLink;
using TQBlockDisplayLinkPtr = std::shared_ptr<TQBlockDisplayLink>;

// It keeps itself alive until it ends: at its expiry, when a frame sets `stop`, or by invalidate().
class TQBlockDisplayLink final : public Object {
public:
    using Fire = std::function<void(const TQBlockDisplayLinkInfo&, bool& stop)>;

    // `expireDuration` must be positive. `onInvalidate` runs exactly once, however the link ends.
    static TQBlockDisplayLinkPtr invalidateAfter(double expireDuration, Fire, Task onInvalidate = {}, double delay = 0);
    static TQBlockDisplayLinkPtr untilStopped(Fire, Task onInvalidate = {});

    TQBlockDisplayLink(double expireDuration, Fire, Task onInvalidate, double delay);
    ~TQBlockDisplayLink() override;

    void invalidate();

    bool isPaused() const { return m_isPaused; }
    void setPaused(bool paused) { m_isPaused = paused; }
    // 2 fires on every second frame.
    unsigned frameInterval() const { return m_frameInterval; }
    void setFrameInterval(unsigned interval) { m_frameInterval = interval; }

    TQBlockDisplayLinkInfo info() const;
    float progressToExpireTime() const;
    QString descriptionForState() const;

private:
    void setup() override;
    void timerFired(double time);

    const double m_scheduleTime;
    const double m_expireTime;
    // Shared, so that it outlives an invalidate() that it calls itself.
    std::shared_ptr<const Fire> m_onFire;
    Task m_onInvalidate;
    double m_timestamp = 0;
    bool m_isPaused = false;
    unsigned m_frameInterval = 1;
    unsigned m_framesSinceFire = 0;
    Disposable m_frames;
};

} // namespace lumora
