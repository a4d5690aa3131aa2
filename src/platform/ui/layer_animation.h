// Animations of a layer's presented values. They never change the model.
#pragma once

#include "platform/base/color.h"
#include "platform/base/disposable.h"
#include "platform/base/transform.h"

#include <variant>
#include <vector>

namespace lumora {

// `finished` is false when the animation was replaced or removed first.
using AnimationCompletion = std::function<void(bool finished)>;

// A cubic Bezier curve from (0, 0) to (1, 1).
struct TimingCurve {
    float x1 = 0, y1 = 0, x2 = 1, y2 = 1;

    static constexpr TimingCurve linear() { return {}; }
    static constexpr TimingCurve easeIn() { return {0.42f, 0, 1, 1}; }
    static constexpr TimingCurve easeOut() { return {0, 0, 0.58f, 1}; }
    static constexpr TimingCurve easeInOut() { return {0.42f, 0, 0.58f, 1}; }
    static constexpr TimingCurve standard() { return {0.25f, 0.1f, 0.25f, 1}; }

    float valueAt(float time) const;
};

enum class LayerProperty {
    Position,
    Bounds,
    Transform,
    SublayerTransform,
    Opacity,
    BackgroundColor,
    CornerRadius,
    ShadowOpacity,
    // Single numbers within the transform.
    RotationX,
    RotationY,
    RotationZ,
    Scale,
};

using LayerValue = std::variant<float, Point, Rect, Color, Transform3D>;

struct BasicAnimation {
    LayerProperty property;
    // The presented and the model value when absent.
    std::optional<LayerValue> from;
    std::optional<LayerValue> to;
};

struct KeyframeAnimation {
    LayerProperty property;
    std::vector<LayerValue> values;
    // From 0 to 1; evenly spread when empty.
    std::vector<float> keyTimes;
    // One for each step between two values; linear when empty.
    std::vector<TimingCurve> curves;
    // Each repetition goes on from where the last one ended. For numbers and transforms.
    bool isCumulative = false;
};

// From how the layer looks when the animation is added to how it looks afterwards.
struct TransitionAnimation {
    enum class Kind { Fade, MoveIn, Push, Reveal };
    enum class Edge { Left, Right, Top, Bottom };

    Kind kind = Kind::Fade;
    Edge from = Edge::Left;
};

struct LayerAnimation {
    std::variant<BasicAnimation, KeyframeAnimation, TransitionAnimation> effect;
    double duration = 0.25;
    double delay = 0;
    TimingCurve curve;
    // May be infinite.
    float repeatCount = 1;
    bool autoreverses = false;
    // Goes on showing the last value until it is removed.
    bool holdsEndValue = false;
    AnimationCompletion completion;
};

// Changes made in `changes` do not animate, whatever animation block surrounds them.
void withoutAnimation(const Task& changes);

} // namespace lumora
