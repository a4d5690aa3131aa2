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

// What the main thread gets for other work between a frame that was presented late and the next.
constexpr double kBreather = kFrameDuration / 4;

struct FrameClock {
    Listeners animations;
    Listeners presenters;
    bool isScheduled = false;
    double nextDue = 0;
    // Tells a frame that was brought forward from the one that was planned.
    int schedule = 0;
    double lastPresentation = -kBreather;
    int roomHolders = 0;
    int frameCount = 0;

    void scheduleFrame(double due)
    {
        isScheduled = true;
        nextDue = due;
        mainQueue().after(due - Clock::now(), [this, due, planned = ++schedule] {
            if (planned == schedule)
                runFrameAfterBreather(due);
        });
    }

    void bringForward()
    {
        const double due = std::max(Clock::now(), lastPresentation + kBreather);
        if (isScheduled && due < nextDue)
            scheduleFrame(due);
    }

    // When drawing takes longer than a frame, the next frame is due as soon as the last has been presented, and the
    // web engine, which does one task for each turn of the event loop, would get one task a frame.
    void runFrameAfterBreather(double due)
    {
        const double wait = lastPresentation + kBreather - Clock::now();
        if (roomHolders == 0 || lastPresentation < due || wait <= 0)
            return runFrame(due);
        mainQueue().after(wait, [this, due] { runFrame(due); });
    }

    void runFrame(double due)
    {
        // A frame keeps its planned time, so that motion stays even, unless it comes a whole frame late.
        const double time = Clock::now() - due < kFrameDuration ? due : Clock::now();
        ++frameCount;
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

void bringNextFrameForward() { neverDestroyed<FrameClock>().bringForward(); }

void frameWasPresented() { neverDestroyed<FrameClock>().lastPresentation = Clock::now(); }

Disposable makeRoomBetweenFrames()
{
    auto& clock = neverDestroyed<FrameClock>();
    ++clock.roomHolders;
    return Disposable([&clock] { --clock.roomHolders; });
}

bool isFrameClockRunning() { return neverDestroyed<FrameClock>().isScheduled; }

int frameClockFrameCount() { return neverDestroyed<FrameClock>().frameCount; }

} // namespace lumora
