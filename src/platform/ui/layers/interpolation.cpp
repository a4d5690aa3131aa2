/*
 * Computes in-between values for animations and evaluates their timing curves. interpolate() picks
 * the mix() for the type held by both values; transforms are split into parts, mixed part by part
 * and composed again. accumulate() adds up earlier repetitions.
 */
#include "platform/ui/layers/interpolation.h"

#include <QGenericMatrix>

namespace lumora {

namespace {

template<typename T>
T mix(const T& from, const T& to, float progress)
{
    return from + (to - from) * progress;
}

Rect mix(const Rect& from, const Rect& to, float progress)
{
    return {mix(from.x, to.x, progress), mix(from.y, to.y, progress), mix(from.width, to.width, progress),
        mix(from.height, to.height, progress)};
}

// Each colour counts by its alpha, so that fading from clear does not pass through grey.
Color mix(const Color& from, const Color& to, float progress)
{
    // Numbers may overshoot, but a colour stays between its two ends.
    progress = std::clamp(progress, 0.f, 1.f);
    const float alpha = mix(from.alpha, to.alpha, progress);
    // From clear to opaque red at 0.5, alpha is 0.5 and the weight 1 * 0.5 / 0.5 = 1, so the
    // colour is already fully red.
    const float weight = alpha > 0 ? to.alpha * progress / alpha : progress;
    return {mix(from.red, to.red, weight), mix(from.green, to.green, weight), mix(from.blue, to.blue, weight), alpha};
}

Transform3D mix(const Transform3D& from, const Transform3D& to, float progress)
{
    // The ends are returned as given, since splitting and composing can lose part of a transform.
    if (progress == 0 || progress == 1)
        return progress == 0 ? from : to;
    const TransformParts a = TransformParts::of(from);
    const TransformParts b = TransformParts::of(to);
    return TransformParts{mix(a.scale, b.scale, progress),
        QQuaternion::slerp(a.rotation, b.rotation, progress).normalized(), mix(a.translation, b.translation, progress),
        mix(a.perspective, b.perspective, progress), mix(a.skew, b.skew, progress)}
        .composed();
}

} // namespace

TransformParts TransformParts::of(const Transform3D& t)
{
    const QVector3D x(t.m11, t.m12, t.m13), leaningY(t.m21, t.m22, t.m23), z(t.m31, t.m32, t.m33);
    // Skew is measured against the unnormalised x axis. Taking it out leaves y at right angles to
    // x, which the rotation needs.
    const float skew = x.isNull() ? 0 : QVector3D::dotProduct(leaningY, x) / x.lengthSquared();
    const QVector3D y = leaningY - x * skew;
    TransformParts parts{
        {x.length(), y.length(), z.length()}, {}, {t.m41, t.m42, t.m43}, {t.m14, t.m24, t.m34, t.m44}, skew};
    const float volume = QVector3D::dotProduct(QVector3D::crossProduct(x, y), z);
    // A negative volume means a mirrored transform, which no rotation can express, so one scale
    // factor turns negative. For a flip with m11 = -1 and m22 = 1 that is the x factor, and the
    // rotation stays the identity.
    if (volume < 0)
        parts.scale[t.m11 < t.m22 ? 0 : 1] *= -1;
    // With no volume some axis may have length zero, so the division is skipped and the identity
    // rotation remains.
    if (volume != 0)
        parts.rotation = QQuaternion::fromAxes(x / parts.scale.x(), y / parts.scale.y(), z / parts.scale.z());
    return parts;
}

Transform3D TransformParts::composed() const
{
    QVector3D x, y, z;
    rotation.getAxes(&x, &y, &z);
    x *= scale.x();
    // Needs x already scaled, because of() measured the skew against the scaled axis.
    y = y * scale.y() + x * skew;
    z *= scale.z();
    return {x.x(), x.y(), x.z(), perspective.x(), y.x(), y.y(), y.z(), perspective.y(), z.x(), z.y(), z.z(),
        perspective.z(), translation.x(), translation.y(), translation.z(), perspective.w()};
}

LayerValue interpolate(const LayerValue& from, const LayerValue& to, float progress)
{
    if (from.index() != to.index())
        return to;
    return std::visit(
        [&]<typename T>(const T& start) -> LayerValue { return mix(start, std::get<T>(to), progress); }, from);
}

LayerValue accumulate(const LayerValue& value, const LayerValue& end, int times)
{
    if (value.index() != end.index())
        return value;
    if (const float* number = std::get_if<float>(&value))
        return *number + std::get<float>(end) * float(times);
    if (!std::holds_alternative<Transform3D>(value))
        return value;

    Transform3D total = std::get<Transform3D>(value);
    // Repeated squaring: for 5 times it multiplies by the first and the fourth power of the end
    // transform, in three rounds instead of five.
    for (Transform3D power = std::get<Transform3D>(end); times > 0; times /= 2, power = power * power) {
        if (times % 2)
            total = total * power;
    }
    return total;
}

float TimingCurve::valueAt(float time) const
{
    time = std::clamp(time, 0.f, 1.f);
    // With both control points on the diagonal, the curve is a straight line.
    if (time == 0 || time == 1 || (x1 == y1 && x2 == y2))
        return time;
    const auto cubic = [](double first, double second, double t) {
        return 3 * (1 - t) * t * ((1 - t) * first + t * second) + t * t * t;
    };
    // Bisection looks for the curve parameter whose x is `time`; y is then read there. It needs x
    // to rise steadily, as it does with x1 and x2 within 0 to 1. After 24 halvings the interval is
    // about 6e-8 wide, close to the precision of a float.
    constexpr int kHalvings = 24;
    double low = 0, high = 1;
    for (int step = 0; step < kHalvings; ++step) {
        const double middle = (low + high) / 2;
        (cubic(x1, x2, middle) < time ? low : high) = middle;
    }
    return float(cubic(y1, y2, (low + high) / 2));
}

} // namespace lumora
