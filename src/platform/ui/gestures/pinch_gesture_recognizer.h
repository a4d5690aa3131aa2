// The gestures of two fingers: moving them apart or together, and turning them around each other.
#pragma once

#include "platform/ui/gesture_recognizer.h"

namespace lumora {

// Follows the line between two fingers, and ends when either lifts.
class TwoFingerGestureRecognizer : public GestureRecognizer {
public:
    TwoFingerGestureRecognizer();
    ~TwoFingerGestureRecognizer() override;

protected:
    // How the line has changed since the second finger came down, and how fast, a second.
    struct Change {
        float scale = 1;
        float rotation = 0;
        float scaleVelocity = 0;
        float rotationVelocity = 0;
        float initialDistance = 0;
    };

    Change& change() const;
    virtual bool isEnoughToBegin(const Change&) const = 0;

    void touchesBegan(const Touches&) override;
    void touchesMoved(const Touches&) override;
    void touchesEnded(const Touches&) override;
    void reset() override;

private:
    struct Fingers;
    const std::unique_ptr<Fingers> m_fingers;
};

class PinchGestureRecognizer : public TwoFingerGestureRecognizer {
public:
    float scale() const { return change().scale; }
    void setScale(float scale) { change().scale = scale; }
    float velocity() const { return change().scaleVelocity; }

protected:
    bool isEnoughToBegin(const Change&) const override;
};

// In radians, clockwise.
class RotationGestureRecognizer : public TwoFingerGestureRecognizer {
public:
    float rotation() const { return change().rotation; }
    void setRotation(float rotation) { change().rotation = rotation; }
    float velocity() const { return change().rotationVelocity; }

protected:
    bool isEnoughToBegin(const Change&) const override;
};

} // namespace lumora
