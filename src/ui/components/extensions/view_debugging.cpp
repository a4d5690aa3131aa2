/*
 * Builds one line of text for each view, indented by its level, with the controller that owns the
 * view put before it. The downward walk recurses through the subviews and appends, while the
 * upward walk follows the superviews and prepends, so both put ancestors above descendants.
 */
#include "ui/components/extensions/view_debugging.h"

#include "core/foundation/class_name.h"
#include "platform/base/format.h"
#include "platform/ui/view_controller.h"

namespace lumora {

namespace {

QString identity(const Object& object)
{
    return formatText("%@ (0x%x) ", className(typeid(object)), reinterpret_cast<std::uintptr_t>(&object));
}

QString describeDownwards(const View& view, int maximum, int level)
{
    QString text = hxs_descriptionWithIndentationLevel(view, level);
    // The root comes in at level 1, so a maximum of 0 gives the root alone and 1 adds its
    // subviews.
    if (level <= maximum) {
        for (const ViewPtr& subview : view.subviews())
            text += '\n' + describeDownwards(*subview, maximum, level + 1);
    }
    return text;
}

} // namespace

int hxs_numberOfSuperViews(const View& view)
{
    return view.superview() ? 1 + hxs_numberOfSuperViews(*view.superview()) : 0;
}

ViewController* hxs_tryFindViewController(const View& view)
{
    ViewController* controller = view.viewController();
    return controller && controller->view().get() == &view ? controller : nullptr;
}

QString hxs_descriptionWithIndentationLevel(const View& view, int level)
{
    const ViewController* controller = hxs_tryFindViewController(view);
    const Rect frame = view.frame();
    return QString("   | ").repeated(level) + (controller ? identity(*controller) : QString()) + identity(view)
        + formatText("{%g, %g, %g, %g}", frame.x, frame.y, frame.width, frame.height)
        + (view.isHidden() ? " hidden" : "");
}

QString debugUpwardsDescription(const View& view, int maximum)
{
    QString text;
    const View* current = &view;
    // With three ancestors and a maximum of 2, the view is written at level 2, its parent at 1 and
    // its grandparent at 0. Capping by the ancestor count keeps current from being null inside the
    // loop.
    for (int level = std::min(maximum, hxs_numberOfSuperViews(view)); level >= 0;
         --level, current = current->superview())
        text.prepend(hxs_descriptionWithIndentationLevel(*current, level) + '\n');
    return text;
}

QString debugDownwardsDescription(const View& view, int maximum) { return describeDownwards(view, maximum, 1); }

} // namespace lumora
