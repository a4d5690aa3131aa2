// The sources of time for an animator.
#pragma once

#include "platform/base/disposable.h"

namespace lumora {

// A driver starts paused, and ticks while it is not.
class KIVOAnimatorDriver {
public:
    using Advance = std::function<void(double time)>;

    virtual ~KIVOAnimatorDriver() = default;

    void setAdvance(Advance advance) { m_advance = std::move(advance); }
    bool isPaused() const { return m_isPaused; }
    void setPaused(bool);
    // Only while it runs.
    double now() const;

protected:
    virtual void activated() = 0;
    virtual void deactivated() {}
    void tick(double time);

private:
    Advance m_advance;
    bool m_isPaused = true;
    double m_now = 0;
};

// Ticks with the display.
class KIVOAnimatorDisplayLinkDriver final : public KIVOAnimatorDriver {
private:
    void activated() override;
    void deactivated() override;

    Lifetime m_frames;
};

// Runs every animation to its end inside the call that adds it, in steps of a made-up length.
class KIVOAnimatorSynchronizedDriver final : public KIVOAnimatorDriver {
public:
    explicit KIVOAnimatorSynchronizedDriver(double fictiveTimeDelta);

private:
    void activated() override;

    const double m_fictiveTimeDelta;
    bool m_isLooping = false;
};

} // namespace lumora
