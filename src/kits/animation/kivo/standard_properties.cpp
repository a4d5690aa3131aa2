/*
 * Pairs getters and setters of layers and views into shared properties. Each is built on the first
 * call and then lives until the program ends, so the returned references stay valid. They are
 * const, so a caller who wants another threshold has to copy the property first.
 */
#include "kits/animation/kivo/standard_properties.h"

#include "platform/ui/view.h"

namespace lumora {

const KIVOProperty& KIVOLayerPositionProperty()
{
    static const auto property = KIVOProperty::of<Layer>(&Layer::position, &Layer::setPosition);
    return property;
}

const KIVOProperty& KIVOLayerTransformProperty()
{
    static const auto property = KIVOProperty::of<Layer>(&Layer::transform, &Layer::setTransform);
    return property;
}

const KIVOProperty& KIVOLayerShadowOpacityProperty()
{
    static const auto property = KIVOProperty::of<Layer>(&Layer::shadowOpacity, &Layer::setShadowOpacity);
    return property;
}

const KIVOProperty& KIVOViewAlphaProperty()
{
    // The default of 1 for numbers would span the whole way from transparent to opaque.
    static const auto property = KIVOProperty::of<View>(&View::alpha, &View::setAlpha, 0.01f);
    return property;
}

const KIVOProperty& KIVOViewBackgroundColorProperty()
{
    static const auto property = KIVOProperty::of<View>(&View::backgroundColor, &View::setBackgroundColor);
    return property;
}

const KIVOProperty& KIVOViewTransformProperty()
{
    // Six floats are animated instead of sixteen. The empty braces keep the default threshold for
    // transforms.
    static const auto property
        = KIVOProperty::of<View>(&View::transform, &View::setTransform, {}, KIVOPacking::AffineTransform);
    return property;
}

} // namespace lumora
