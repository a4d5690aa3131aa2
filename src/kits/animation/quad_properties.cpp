/*
 * Builds a table of twelve properties with which an animation can read and write parts of a
 * layer's quadrilateral, and finds them by name. Each property pairs a getter and a setter made
 * from one accessor, so both agree on which part they touch. The table is built on first use and
 * does not change afterwards.
 */
#include "kits/animation/quad_properties.h"

#include "kits/geometry/quad_layer.h"

namespace lumora {

namespace {

// `partOf` gives a reference to a corner or a coordinate of a quadrilateral.
AnimatableProperty quadProperty(auto partOf)
{
    return AnimatableProperty::of<Layer>(
        [partOf](Layer& layer) {
            // The part is returned by value, so no reference to this local quad escapes.
            HXKQuad quad = quadrilateral(layer);
            return partOf(quad);
        },
        [partOf](Layer& layer, auto value) {
            // The whole quad is read afresh before one part changes, so springs on different
            // corners keep each other's progress.
            HXKQuad quad = quadrilateral(layer);
            partOf(quad) = value;
            setQuadrilateral(layer, quad);
        });
}

std::vector<HXKAnimatableProperty> makeProperties()
{
    std::vector<HXKAnimatableProperty> properties;
    const auto addCorner = [&](const QString& name, Point HXKQuad::*corner) {
        // Without the explicit reference type the lambda would return a copy, and the setter's
        // assignment would miss the quad.
        properties.push_back({name, quadProperty([corner](HXKQuad& quad) -> Point& { return quad.*corner; })});
        properties.push_back(
            {name + ".x", quadProperty([corner](HXKQuad& quad) -> float& { return (quad.*corner).x; })});
        properties.push_back(
            {name + ".y", quadProperty([corner](HXKQuad& quad) -> float& { return (quad.*corner).y; })});
    };
    addCorner("quadrilateral.tl", &HXKQuad::tl);
    addCorner("quadrilateral.tr", &HXKQuad::tr);
    addCorner("quadrilateral.bl", &HXKQuad::bl);
    addCorner("quadrilateral.br", &HXKQuad::br);
    return properties;
}

} // namespace

const std::vector<HXKAnimatableProperty>& HXKAnimatableProperties()
{
    static const auto properties = makeProperties();
    return properties;
}

const AnimatableProperty* HXKPropertyWithName(const QString& name)
{
    for (const HXKAnimatableProperty& candidate : HXKAnimatableProperties()) {
        if (candidate.name == name)
            return &candidate.property;
    }
    return nullptr;
}

} // namespace lumora
