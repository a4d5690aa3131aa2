// How content moves along one axis: against a rubber band under the finger, and by itself afterwards.
#pragma once

#include "platform/base/geometry.h"

#include <algorithm>

namespace lumora {

enum class ScrollAxis { X, Y };
inline constexpr ScrollAxis kScrollAxes[] = {ScrollAxis::X, ScrollAxis::Y};

constexpr float& along(ScrollAxis axis, Point& point) { return axis == ScrollAxis::X ? point.x : point.y; }
constexpr float along(ScrollAxis axis, const Point& point) { return axis == ScrollAxis::X ? point.x : point.y; }
constexpr ScrollAxis across(ScrollAxis axis) { return axis == ScrollAxis::X ? ScrollAxis::Y : ScrollAxis::X; }
ScrollAxis dominantAxis(Point);

// The offsets at which content may rest, and the length of the view that shows it.
struct ScrollRange {
    float minimum = 0;
    float maximum = 0;
    float viewLength = 0;

    float clamp(float offset) const { return std::clamp(offset, minimum, maximum); }
    bool contains(float offset) const { return clamp(offset) == offset; }
    bool hasRoom() const { return maximum - minimum > 0.5f; }
    // Whether the content can move from `offset` in the direction of `step` without passing an edge.
    bool hasRoom(float offset, float step) const
    {
        return step > 0 ? offset < maximum - 0.5f : offset > minimum + 0.5f;
    }

    // Where a pull to `pulled` leaves the content: ever less far beyond an edge, and never a whole view's length.
    float resist(float pulled) const;
    // The pull that would leave the content at `offset`.
    float pullFor(float offset) const;

    // The page edge nearest to `offset`, or that many pages on from it.
    float pageEdge(float offset, int pagesOn = 0) const;
    // Where paging content rests after a drag from `start` is let go: on the next edge if it was flicked.
    float pageAfterDrag(float start, float offset, float velocity) const;
};

// Velocities are in points a second. Each step is exact, so the path does not depend on the frame rate.
class ScrollMotion final {
public:
    // How briskly a spring pulls; it is all but at rest after about 10 / stiffness seconds.
    static constexpr float kBounceStiffness = 13;
    static constexpr float kPagingStiffness = 19;

    // Stands still.
    explicit ScrollMotion(float position = 0);
    // Slows down evenly, and at an edge bounces or stops.
    static ScrollMotion glide(float position, float velocity, float decelerationRate);
    // Comes to rest at the target without overshooting it.
    static ScrollMotion spring(float position, float velocity, float target, float stiffness);

    // Where a glide would end if there were no edges.
    static float glideEnd(float position, float velocity, float decelerationRate);

    void advance(float seconds, const ScrollRange&, bool bounces);

    bool isMoving() const { return m_kind != Kind::Still; }
    float position() const { return m_position; }
    float velocity() const { return m_velocity; }
    float target() const { return m_target; }

private:
    enum class Kind { Still, Glide, Spring };

    void advanceGlide(float seconds, const ScrollRange&, bool bounces);
    void advanceSpring(float seconds);

    Kind m_kind = Kind::Still;
    float m_position;
    float m_target;
    float m_velocity = 0;
    // The glide's decay or the spring's stiffness, a second.
    float m_rate = 0;
};

} // namespace lumora
