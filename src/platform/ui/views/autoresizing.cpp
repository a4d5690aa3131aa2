// How subviews follow a change of their superview's size.
#include "platform/ui/views/view_state.h"

#include <array>

namespace lumora {

namespace {

struct Span {
    float start;
    float length;
};

// The flexible ones of the margin before, the length and the margin after share the change in proportion to their
// sizes, or evenly when they have none.
Span resized(Span span, float oldTotal, float newTotal, std::array<bool, 3> isFlexible)
{
    const std::array<float, 3> sizes{span.start, span.length, oldTotal - span.start - span.length};
    float flexibleSize = 0;
    int flexibleCount = 0;
    for (int part = 0; part < 3; ++part) {
        flexibleSize += isFlexible[part] ? std::abs(sizes[part]) : 0;
        flexibleCount += isFlexible[part];
    }
    const auto growth = [&](int part) -> float {
        if (!isFlexible[part])
            return 0;
        return (newTotal - oldTotal) * (flexibleSize > 0 ? std::abs(sizes[part]) / flexibleSize : 1.f / flexibleCount);
    };
    return {span.start + growth(0), std::max(0.f, span.length + growth(1))};
}

} // namespace

void autoresizeSubviews(View& view, Size oldSize)
{
    if (View* superview = view.superview())
        superview->subviewDidResize(view);
    if (!view.state().autoresizesSubviews)
        return;
    const Size newSize = view.bounds().size();
    for (const ViewPtr& subview : std::vector(view.subviews())) {
        const Autoresizing mask = subview->autoresizing();
        if (!mask)
            continue;
        const Rect frame = subview->frame();
        const Span across = resized({frame.x, frame.width}, oldSize.width, newSize.width,
            {mask.testFlag(Flexible::LeftMargin), mask.testFlag(Flexible::Width),
                mask.testFlag(Flexible::RightMargin)});
        const Span down = resized({frame.y, frame.height}, oldSize.height, newSize.height,
            {mask.testFlag(Flexible::TopMargin), mask.testFlag(Flexible::Height),
                mask.testFlag(Flexible::BottomMargin)});
        if (const Rect next{across.start, down.start, across.length, down.length}; next != frame)
            subview->setFrame(next);
    }
}

} // namespace lumora
