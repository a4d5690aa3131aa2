// The one source of time for timers, delayed calls and animations. Tests replace it with a ManualClock.
#pragma once

#include "platform/base/disposable.h"

#include <QDateTime>

namespace lumora {

class Clock {
public:
    // Seconds on a clock that never goes back. It is never 0.
    static double now();
    // The calendar time, in UTC.
    static QDateTime currentDate();

    // Calls `ring` on the clock's own thread once now() reaches `time`. For building timers; see Queue::after().
    static Disposable setAlarm(double time, Task ring);
};

// While one exists, time stands still until it is advanced. Alarms that are already set keep their due times.
class ManualClock {
public:
    ManualClock();
    ManualClock(const ManualClock&) = delete;
    ~ManualClock();

    // Moves time on. Each alarm on the way rings at its own time, and the main queue is emptied after each.
    void advance(double seconds);
    // Moves time on by that many display frames.
    void advanceFrames(int count = 1);
};

} // namespace lumora
