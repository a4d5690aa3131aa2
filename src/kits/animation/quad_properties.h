// Lets a spring move one corner, or one coordinate of one corner, of a layer whose anchor point is (0, 0).
#pragma once

#include "kits/animation/spring_engine.h"

namespace lumora {

struct HXKAnimatableProperty {
    // "quadrilateral.tl" takes a Point; "quadrilateral.tl.x" and "quadrilateral.tl.y" take numbers.
    QString name;
    AnimatableProperty property;
};

// Three for each of the corners tl, tr, bl and br, in that order.
const std::vector<HXKAnimatableProperty>& HXKAnimatableProperties();
// Null for any other name.
const AnimatableProperty* HXKPropertyWithName(const QString& name);

} // namespace lumora
