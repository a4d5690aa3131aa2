/*
 * Takes a snapshot of a view and writes it back later. The constructor reads the geometry,
 * opacity, touch setting and place among the siblings, and applyOnView sets the same values again.
 * The snapshot owns the superview, which therefore lives at least as long.
 */
#include "ui/components/view_position_description.h"

#include "platform/base/format.h"
#include "ui/components/extensions/view_debugging.h"

namespace lumora {

QELViewPositionDescription::QELViewPositionDescription(const View& view)
    : transform(view.transform())
    , center(view.center())
    , bounds(view.bounds())
    , anchorPoint(view.layer()->anchorPoint())
    , indexInSuperview(indexInSuperViewForView(view))
    , alpha(view.alpha())
    , superview(strong(view.superview()))
    , userInteractionEnabled(view.isUserInteractionEnabled())
{
}

int QELViewPositionDescription::indexInSuperViewForView(const View& view)
{
    if (!view.superview())
        return kNotFound;
    const auto& siblings = view.superview()->subviews();
    // Were the view not in the list, this would give the number of siblings, which applyOnView
    // takes as the end.
    return int(std::find(siblings.begin(), siblings.end(), strong(&view)) - siblings.begin());
}

void QELViewPositionDescription::applyOnView(View& view) const
{
    view.layer()->setAnchorPoint(anchorPoint);
    view.setBounds(bounds);
    view.setCenter(center);
    view.setTransform(transform);
    view.setAlpha(alpha);
    view.setUserInteractionEnabled(userInteractionEnabled);
    if (!superview)
        return;
    // The siblings may have changed since: index 3 fits among five, but with two left the view
    // goes last. The cast makes a negative index huge, so it ends there too.
    if (size_t(indexInSuperview) < superview->subviews().size())
        superview->insertSubview(strong(&view), indexInSuperview);
    else
        superview->addSubview(strong(&view));
}

QString QELViewPositionDescription::description() const
{
    return formatText(
        "QELViewPositionDescription {\n\tcenter: {%g, %g}\n\tbounds: {{%g, %g}, {%g, %g}}\n\tsuperview: %@\n}",
        center.x, center.y, bounds.x, bounds.y, bounds.width, bounds.height,
        superview ? hxs_descriptionWithIndentationLevel(*superview, 0) : "none");
}

} // namespace lumora
