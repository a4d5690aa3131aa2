#include "kits/animation/spring_engine.h"

#include "kits/animation/kivo/animator.h"
#include "kits/animation/kivo/spring_animation.h"
#include "kits/geometry/functions.h"
#include "platform/base/never_destroyed.h"
#include "platform/ui/layer.h"

#include <cmath>

namespace lumora {

namespace {

// Speed sets the natural frequency, in radians a second.
constexpr float kSlowestFrequency = 9;
constexpr float kFrequencyPerSpeed = 0.75f;
// Each point of bounciness takes 6 % off the damping ratio, which starts critical. A spring then overshoots by 2 % of
// its way at bounciness 4, by 16 % at 11 and by 39 % at 20.
constexpr float kDampingPerBounciness = 0.94f;

constexpr float kScaleThreshold = 0.005f;
constexpr float kOpacityThreshold = 0.01f;
constexpr float kPointThreshold = 0.5f;

class LandingSpring final : public KIVOSpringAnimation {
public:
    explicit LandingSpring(Spring spring)
        : KIVOSpringAnimation(spring.property)
        , m_completion(std::move(spring.completion))
    {
        const float frequency = kSlowestFrequency + kFrequencyPerSpeed * std::max(spring.speed, 0.f);
        const float dampingRatio = std::pow(kDampingPerBounciness, std::max(spring.bounciness, 0.f));
        setTension(frequency * frequency);
        setFriction(2 * dampingRatio * frequency);
        setToValue(spring.to);
    }

    // A layer without a view would otherwise ease towards each frame's value by itself.
    void animationAdvance(const KIVOAnimationState& state, Object& object) override
    {
        const auto advance = [&] { KIVOSpringAnimation::animationAdvance(state, object); };
        withoutAnimation(std::cref(advance));
    }

    // A spring that is slower than this can no longer swing visibly, so its completion need not wait.
    bool animationIsDoneForObject(Object&) const override
    {
        return isAtRest(property().threshold() * std::sqrt(tension()));
    }

    void animationEndForObject(Object& object) override
    {
        withoutAnimation([&] { property().write(object, property().unboxValue(*toValue())); });
        complete(true);
    }

    void animationCancelled() override { complete(false); }

private:
    void complete(bool finished)
    {
        if (const AnimationCompletion completion = std::exchange(m_completion, {}))
            completion(finished);
    }

    AnimationCompletion m_completion;
};

// The length of a transformed axis, negative when it points backwards, as it does while a spring undershoots 0.
float signedLength(float along, float across, float depth)
{
    return std::copysign(HXKVector3DLength({along, across, depth}), along);
}

void setSignedLength(float& along, float& across, float& depth, float length)
{
    const float current = signedLength(along, across, depth);
    along = current == 0 ? length : along / current * length;
    across = current == 0 ? 0 : across / current * length;
    depth = current == 0 ? 0 : depth / current * length;
}

Point scaleXY(const Layer& layer)
{
    const Transform3D t = layer.transform();
    return {signedLength(t.m11, t.m12, t.m13), signedLength(t.m22, t.m21, t.m23)};
}

void setScaleXY(Layer& layer, Point scale)
{
    Transform3D t = layer.transform();
    setSignedLength(t.m11, t.m12, t.m13, scale.x);
    setSignedLength(t.m22, t.m21, t.m23, scale.y);
    layer.setTransform(t);
}

float translationX(const Layer& layer) { return layer.transform().m41; }

void setTranslationX(Layer& layer, float x)
{
    Transform3D transform = layer.transform();
    transform.m41 = x;
    layer.setTransform(transform);
}

float translationY(const Layer& layer) { return layer.transform().m42; }

void setTranslationY(Layer& layer, float y)
{
    Transform3D transform = layer.transform();
    transform.m42 = y;
    layer.setTransform(transform);
}

struct Engine {
    KIVOAnimator animator{std::make_unique<KIVOAnimatorDisplayLinkDriver>()};
};

} // namespace

const AnimatableProperty& layerScaleXYProperty()
{
    static const auto property = AnimatableProperty::of<Layer>(scaleXY, setScaleXY, kScaleThreshold);
    return property;
}

const AnimatableProperty& layerTranslationXProperty()
{
    static const auto property = AnimatableProperty::of<Layer>(translationX, setTranslationX, kPointThreshold);
    return property;
}

const AnimatableProperty& layerTranslationYProperty()
{
    static const auto property = AnimatableProperty::of<Layer>(translationY, setTranslationY, kPointThreshold);
    return property;
}

const AnimatableProperty& layerOpacityProperty()
{
    static const auto property = AnimatableProperty::of<Layer>(
        &Layer::opacity, [](Layer& layer, float opacity) { layer.setOpacity(HXKClamp(opacity, 0, 1)); },
        kOpacityThreshold);
    return property;
}

KIVOAnimator& springAnimator() { return neverDestroyed<Engine>().animator; }

void addSpring(Object& object, const QString& key, Spring spring)
{
    const bool replaces = hasSpring(object, key);
    springAnimator().add(make<LandingSpring>(std::move(spring)), object, key);
    // The older of the two under the key is the one that is cancelled.
    if (replaces)
        removeSpring(object, key);
}

bool hasSpring(const Object& object, const QString& key)
{
    return springAnimator().animationForObject(object, key) != nullptr;
}

void removeSpring(const Object& object, const QString& key) { springAnimator().cancelAnimationForObject(object, key); }

void removeAllSprings(const Object& object) { springAnimator().cancelAnimationsForObject(object); }

} // namespace lumora
