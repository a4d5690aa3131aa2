// One damped spring for one number, integrated in fixed steps of a millisecond.
#pragma once

namespace lumora {

inline constexpr float kKIVODefaultTension = 180;
inline constexpr float kKIVODefaultFriction = 7;

struct KIVOSpringSolverState {
    float position = 0;
    // In units a second.
    float velocity = 0;
};

class KIVOSpringSolver {
public:
    // Each of these begins a new leg, and keeps the velocity.
    void setStartPosition(float);
    void setEndPosition(float);
    float startPosition() const { return m_startPosition; }
    float endPosition() const { return m_endPosition; }

    float currentPosition() const { return m_current.position; }
    void setCurrentPosition(float position) { m_current.position = position; }
    float velocity() const { return m_current.velocity; }
    void setVelocity(float velocity) { m_current.velocity = velocity; }
    void setTension(float tension) { m_tension = tension; }
    void setFriction(float friction) { m_friction = friction; }

    // Integrates at most 64 ms, so that a stalled frame does not make the value leap.
    void advance(double seconds);

    float distanceFromEndPosition() const;
    bool isAtRest(float velocityThreshold, float positionThreshold) const;

private:
    KIVOSpringSolverState stepFrom(KIVOSpringSolverState) const;

    KIVOSpringSolverState m_current;
    KIVOSpringSolverState m_previous;
    float m_startPosition = 0;
    float m_endPosition = 0;
    float m_tension = kKIVODefaultTension;
    float m_friction = kKIVODefaultFriction;
};

} // namespace lumora
