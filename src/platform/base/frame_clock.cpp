#include "platform/base/frame_clock.h"

#include "platform/base/clock.h"
#include "platform/base/never_destroyed.h"
#include "platform/base/queue.h"

#include <algorithm>
#include <vector>

namespace lumora {

namespace {

// Callbacks may add and remove callbacks, themselves included, while they are being called.
class Listeners {
public:
    Disposable add(std::function<void(double)> callback)
    {
        const auto slot = std::make_shared<Slot>(std::make_shared<Callback>(std::move(callback)));
        m_slots.push_back(slot);
        return Disposable([slot] { slot->reset(); });
    }

    bool isEmpty() const
    {
        return std::none_of(m_slots.begin(), m_slots.end(), [](const auto& slot) { return bool(*slot); });
    }

    void call(double time)
    {
        for (size_t i = 0, count = m_slots.size(); i < count && i < m_slots.size(); ++i) {
            if (const Slot callback = *m_slots[i])
                (*callback)(time);
        }
        std::erase_if(m_slots, [](const auto& slot) { return !*slot; });
    }

private:
    using Callback = std::function<void(double)>;
    using Slot = std::shared_ptr<Callback>;

    std::vector<std::shared_ptr<Slot>> m_slots;
};

struct FrameClock {
    Listeners animations;
    Listeners presenters;
    bool isScheduled = false;

    void scheduleFrame(double due)
    {
        isScheduled = true;
        mainQueue().after(due - Clock::now(), [this, due] { runFrame(due); });
    }

    void runFrame(double due)
    {
        // A frame keeps its planned time, so that motion stays even, unless it comes a whole frame late.
        const double time = Clock::now() - due < kFrameDuration ? due : Clock::now();
        animations.call(time);
        presenters.call(time);
        isScheduled = false;
        if (!animations.isEmpty())
            scheduleFrame(time + kFrameDuration);
    }
};

} // namespace

Disposable onEveryFrame(std::function<void(double)> onFrame)
{
    auto& clock = neverDestroyed<FrameClock>();
    if (!clock.isScheduled)
        clock.scheduleFrame(Clock::now() + kFrameDuration);
    return clock.animations.add(std::move(onFrame));
}

Disposable afterEveryFrame(Task task)
{
    return neverDestroyed<FrameClock>().presenters.add([task = std::move(task)](double) { task(); });
}

bool isFrameClockRunning() { return neverDestroyed<FrameClock>().isScheduled; }

} // namespace lumora
