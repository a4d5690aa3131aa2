// Estimates how fast something moves from where it has just been.
#pragma once

#include "platform/base/geometry.h"

#include <deque>

namespace lumora {

class VelocityTracker final {
public:
    void add(double time, Point position)
    {
        m_samples.push_back({time, position});
        // Two are kept however old, so that sparse events still give a speed.
        while (m_samples.size() > 2 && time - m_samples.front().time > kMemory)
            m_samples.pop_front();
    }

    // A second. It is zero for what had come to rest by `time`.
    Point velocityAt(double time) const
    {
        if (m_samples.empty() || time - m_samples.back().time > kMemory)
            return {};
        const double elapsed = std::max(m_samples.back().time - m_samples.front().time, kShortestInterval);
        return (m_samples.back().position - m_samples.front().position) / float(elapsed);
    }

private:
    static constexpr double kMemory = 0.09;
    // Events that arrive in a bunch must not make for an endless speed.
    static constexpr double kShortestInterval = 0.008;

    struct Sample {
        double time;
        Point position;
    };

    std::deque<Sample> m_samples;
};

} // namespace lumora
