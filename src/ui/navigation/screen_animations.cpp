/*
 * Sends a popped screen out of sight with two keyframe animations on its layer, a slight turn and
 * a fall along a curve, side by side for 0.6 seconds. The caller's task runs when the fall
 * completes, whether or not it was finished.
 */
#include "ui/navigation/screen_animations.h"

#include "kits/geometry/accessors.h"
#include "platform/ui/view_animation.h"

#include <numbers>

namespace lumora {

namespace {

constexpr double kPopDuration = 0.6;

// Samples a cubic Bezier curve at 37 points, both ends included. The controls and the end are
// offsets from `start`: at t = 1 the view is 230.5 points left of it and 1000 below.
std::vector<LayerValue> fallFrom(Point start)
{
    constexpr int steps = 36;
    constexpr Point control1{-0.5f, 1.5f}, control2{-227, 60.16f}, end{-230.5f, 1000};
    std::vector<LayerValue> points;
    for (int step = 0; step <= steps; ++step) {
        const float t = float(step) / steps;
        const float rest = 1 - t;
        points.emplace_back(
            start + control1 * (3 * rest * rest * t) + control2 * (3 * rest * t * t) + end * (t * t * t));
    }
    return points;
}

// The view must have a superview. The shade holds for 0.2 seconds and fades over 0.4, so it is
// gone as the fall ends.
void fadeShadeBelow(View& view)
{
    const auto shade = make<View>(view.superview()->bounds());
    shade->setBackgroundColor(Color::black());
    shade->setAlpha(0.25f);
    view.superview()->insertSubviewBelow(shade, &view);
    animate(
        {.duration = kPopDuration * 2 / 3, .delay = kPopDuration / 3, .allowsUserInteraction = true},
        [&] { shade->setAlpha(0); }, [shade](bool) { shade->removeFromSuperview(); });
}

} // namespace

void animatePop(View& view, PopShade shade, Task onDone)
{
    if (shade == PopShade::With)
        fadeShadeBelow(view);

    Layer& layer = *view.layer();
    const KeyframeAnimation turn{LayerProperty::RotationZ, {0.f, -std::numbers::pi_v<float> / 8}};
    // The path has to be read from the layer before setCenterY moves the view away.
    const KeyframeAnimation fall{LayerProperty::Position, fallFrom(layer.position())};
    // Keeps the view out of sight between the end of the animations and its removal.
    setCenterY(view, 10000);
    layer.addAnimation({.effect = turn, .duration = kPopDuration}, "transform.rotation.z");
    layer.addAnimation(
        {.effect = fall, .duration = kPopDuration, .completion = [onDone](bool) { onDone(); }}, "position");
}

} // namespace lumora
