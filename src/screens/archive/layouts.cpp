/*
 * Moves tablet covers to the left of their row and sets sizes and gaps for three kinds of grid.
 * Both overrides take the flow layout's frames and replace only x, through the same helper, so a
 * query for a rectangle and one for a single item agree. Off the tablet the frames pass through
 * unchanged.
 */
#include "screens/archive/layouts.h"

#include "platform/base/device.h"

namespace lumora {

std::vector<LayoutAttributes> QELIssueGroupViewLayout::attributesInRect(const Rect& rect)
{
    std::vector<LayoutAttributes> elements = FlowLayout::attributesInRect(rect);
    for (LayoutAttributes& element : elements) {
        if (element.kind == ElementKind::Cell && isTablet())
            element.frame.x = leftAlignedX(element);
    }
    return elements;
}

std::optional<LayoutAttributes> QELIssueGroupViewLayout::attributesForItem(IndexPath path)
{
    std::optional<LayoutAttributes> item = FlowLayout::attributesForItem(path);
    if (item && isTablet())
        item->frame.x = leftAlignedX(*item);
    return item;
}

// Only the item's own row is walked, so the cost does not grow with the grid.
float QELIssueGroupViewLayout::leftAlignedX(const LayoutAttributes& item)
{
    // The base class is asked, so the walk sees unshifted frames and never re-enters the override.
    // With covers 300 wide, gaps of 25 and an inset of 37, the third cover of a row lands at 37 +
    // 325 + 325 = 687.
    const auto previous = FlowLayout::attributesForItem({item.indexPath.section, item.indexPath.row - 1});
    if (!previous || previous->frame.maxY() <= item.frame.minY())
        return sectionInset().left;
    return leftAlignedX(*previous) + previous->frame.width + minimumInteritemSpacing();
}

QELIssueGroupViewLayoutPad::QELIssueGroupViewLayoutPad()
{
    setItemSize(kCoverSize);
    setMinimumInteritemSpacing(25);
    setMinimumLineSpacing(20);
    setSectionInset({105, 37, 37, 37});
}

Size QELIssueGroupViewLayoutPhone::coverSize()
{
    // The 20 is the sum of the side insets of 10 set below, so they must change together. A screen
    // 320 wide gives a cover of 300 by 0.75 * 300 + 65 = 290.
    const float width = Device::screenSize().width - 20;
    return {width, float(0.75 * width + 65)};
}

QELIssueGroupViewLayoutPhone::QELIssueGroupViewLayoutPhone()
{
    setItemSize(coverSize());
    setMinimumInteritemSpacing(20);
    setMinimumLineSpacing(20);
    setSectionInset({82, 10, 10, 10});
}

QELIssueGroupViewLayoutPDFPad::QELIssueGroupViewLayoutPDFPad()
{
    setItemSize(kCoverSize);
    setMinimumInteritemSpacing(24);
    setMinimumLineSpacing(24);
    setSectionInset({105, 36, 0, 36});
}

} // namespace lumora
