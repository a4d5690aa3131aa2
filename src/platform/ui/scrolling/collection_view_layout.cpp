/*
 * Computes where the elements of a collection view go. The base class keeps track of whether the
 * result is current: invalidate() marks it stale and asks the view for a layout pass, and the next
 * question prepares it again. FlowLayout fills lines with items, section by section, and records
 * elements and lines in order, so that queries find them by index or binary search. Measuring
 * works in upright coordinates, while the stored frames are already those of the content.
 */
#include "platform/ui/scrolling/collection_view_layout.h"

#include "platform/ui/scrolling/collection_view.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace lumora {

void CollectionViewLayout::invalidate()
{
    // Nothing is computed here, so several changes in a row cost one preparation.
    m_isPrepared = false;
    if (m_collectionView)
        m_collectionView->setNeedsLayout();
}

void CollectionViewLayout::prepareIfNeeded()
{
    // The flag is set before the work starts. A delegate that asks the layout something while
    // being asked for sizes then sees what is there so far instead of starting a second
    // preparation.
    if (!std::exchange(m_isPrepared, true))
        prepare();
}

// The work is done as if the content scrolled vertically, and is mirrored in the diagonal when it does not.
struct FlowLayout::Flow {
    // A row of elements. A header or footer has one to itself.
    struct Line {
        // Top and bottom are upright coordinates, unlike the frames of the elements. The elements
        // of the line run from firstElement up to but not including endElement.
        float top;
        float bottom;
        size_t firstElement;
        size_t endElement;
    };

    // Positions in `elements`. The items of a section lie one after another from firstItem, and a
    // header or footer without length has no element.
    struct Section {
        std::optional<size_t> header;
        std::optional<size_t> footer;
        size_t firstItem = 0;
        int itemCount = 0;
    };

    ScrollDirection direction = ScrollDirection::Vertical;
    Size itemSize{50, 50};
    float lineSpacing = 10;
    float itemSpacing = 10;
    Insets sectionInset;
    Size headerSize;
    Size footerSize;

    std::vector<LayoutAttributes> elements;
    std::vector<Line> lines;
    std::vector<Section> sections;
    // The width is fixed before the sections are added. The height grows with them, and is where
    // the next line begins.
    float width = 0;
    float height = 0;

    bool isSideways() const { return direction == ScrollDirection::Horizontal; }
    // Mirroring twice gives back the original, so the same functions lead from content to upright
    // coordinates and back.
    Size mirrored(Size size) const { return isSideways() ? Size{size.height, size.width} : size; }
    Rect mirrored(Rect rect) const { return isSideways() ? Rect{rect.y, rect.x, rect.height, rect.width} : rect; }
    Insets mirrored(Insets by) const { return isSideways() ? Insets{by.left, by.top, by.right, by.bottom} : by; }

    void addSection(CollectionView& view, int index)
    {
        // Stands in when there is no delegate. Its methods give no value, so the layout's own
        // settings apply.
        CollectionViewDelegate withoutOpinion;
        const auto kept = view.collectionDelegate();
        CollectionViewDelegate& delegate = kept ? *kept : withoutOpinion;
        const Insets inset = mirrored(delegate.insetForSection(view, index).value_or(sectionInset));

        Section section;
        section.header = addBand(ElementKind::Header, index, delegate.sizeForHeader(view, index).value_or(headerSize));
        section.firstItem = elements.size();
        section.itemCount = view.numberOfItems(index);
        std::vector<Size> sizes;
        for (int item = 0; item < section.itemCount; ++item)
            sizes.push_back(mirrored(delegate.sizeForItem(view, {index, item}).value_or(itemSize)));

        height += inset.top;
        for (size_t first = 0; first < sizes.size();) {
            // Spacing goes between lines, not before the first. The insets are added even when the
            // section has no items.
            height += first > 0 ? lineSpacing : 0;
            first += addLine(std::span(sizes).subspan(first), {index, int(first)}, inset);
        }
        height += inset.bottom;
        section.footer = addBand(ElementKind::Footer, index, delegate.sizeForFooter(view, index).value_or(footerSize));
        sections.push_back(section);
    }

    std::optional<size_t> addBand(ElementKind kind, int section, Size size)
    {
        // Only the extent along the scroll direction counts, as a band fills the whole width.
        // Sideways, a size of 30 by 200 makes a band 30 wide.
        const float length = mirrored(size).height;
        if (!(length > 0))
            return std::nullopt;
        lines.push_back({height, height + length, elements.size(), elements.size() + 1});
        elements.push_back({kind, {section, 0}, mirrored(Rect{0, height, width, length})});
        height += length;
        return elements.size() - 1;
    }

    // Answers how many of the items it took.
    size_t addLine(std::span<const Size> items, IndexPath path, const Insets& inset)
    {
        const float room = width - inset.left - inset.right;
        size_t count = 0;
        float used = 0;
        float lineHeight = 0;
        const auto fits = [&](float itemWidth, size_t before) {
            // The slack keeps a rounding error from pushing the last item off a line that it fills
            // exactly.
            return used + itemWidth + float(before) * itemSpacing <= room + 0.01f;
        };
        // The first item is taken even if it is too wide, so that the caller's loop moves forward.
        for (; count < items.size() && (count == 0 || fits(items[count].width, count)); ++count) {
            used += items[count].width;
            lineHeight = std::max(lineHeight, items[count].height);
        }

        // A last line is spaced as if more of its last item followed, so that its columns stay in line.
        size_t places = count;
        // With 300 of room, spacing 10 and items 90 wide, a full line holds three, as 270 + 20
        // fits, with gaps of 15. A single item left over is counted as three places too, and so
        // keeps to the first column. Fillers narrower than 1 are left out, since with no width and
        // no spacing the loop wouldn't end.
        if (const float filler = items[count - 1].width; count == items.size() && filler >= 1) {
            for (; fits(filler, places); ++places)
                used += filler;
        }
        // The room left over is shared among the gaps, which makes the item spacing a minimum. A
        // line with one place has its item centred: 200 wide in 300 of room, it starts 50 after
        // the inset. An item wider than the room starts at the inset.
        const float gap = places > 1 ? (room - used) / float(places - 1) : 0;
        float x = inset.left + (places == 1 ? std::max(room - used, 0.f) / 2 : 0);

        lines.push_back({height, height + lineHeight, elements.size(), elements.size() + count});
        for (const Size size : items.first(count)) {
            // The position is rounded for the frame while x stays exact, so that rounding doesn't
            // add up along the line. Lower items are centred in the height of the line.
            const Point origin{std::round(x), height + std::round((lineHeight - size.height) / 2)};
            elements.push_back({ElementKind::Cell, path, mirrored(Rect::at(origin, size))});
            x += size.width + gap;
            ++path.row;
        }
        height += lineHeight;
        return count;
    }

    const Section* section(int index) const
    {
        return index >= 0 && index < std::ssize(sections) ? &sections[index] : nullptr;
    }
};

template<typename T>
static void update(FlowLayout& layout, T& field, const T& value)
{
    // Setting the same value again keeps the prepared layout.
    if (std::exchange(field, value) != value)
        layout.invalidate();
}

FlowLayout::FlowLayout()
    : m_flow(std::make_unique<Flow>())
{
}

FlowLayout::~FlowLayout() = default;

ScrollDirection FlowLayout::scrollDirection() const { return m_flow->direction; }
void FlowLayout::setScrollDirection(ScrollDirection direction) { update(*this, m_flow->direction, direction); }
Size FlowLayout::itemSize() const { return m_flow->itemSize; }
void FlowLayout::setItemSize(Size size) { update(*this, m_flow->itemSize, size); }
float FlowLayout::minimumLineSpacing() const { return m_flow->lineSpacing; }
void FlowLayout::setMinimumLineSpacing(float spacing) { update(*this, m_flow->lineSpacing, spacing); }
float FlowLayout::minimumInteritemSpacing() const { return m_flow->itemSpacing; }
void FlowLayout::setMinimumInteritemSpacing(float spacing) { update(*this, m_flow->itemSpacing, spacing); }
Insets FlowLayout::sectionInset() const { return m_flow->sectionInset; }
void FlowLayout::setSectionInset(Insets inset) { update(*this, m_flow->sectionInset, inset); }
Size FlowLayout::headerReferenceSize() const { return m_flow->headerSize; }
void FlowLayout::setHeaderReferenceSize(Size size) { update(*this, m_flow->headerSize, size); }
Size FlowLayout::footerReferenceSize() const { return m_flow->footerSize; }
void FlowLayout::setFooterReferenceSize(Size size) { update(*this, m_flow->footerSize, size); }

void FlowLayout::prepare()
{
    Flow& flow = *m_flow;
    flow.elements.clear();
    flow.lines.clear();
    flow.sections.clear();
    flow.width = flow.height = 0;

    CollectionView* view = collectionView();
    if (!view)
        return;
    // The room across the scroll direction: the width less the content insets, or sideways the
    // height.
    flow.width = flow.mirrored(view->bounds().insetBy(view->contentInset()).size()).width;
    for (int section = 0; section < view->numberOfSections(); ++section)
        flow.addSection(*view, section);
}

Size FlowLayout::contentSize()
{
    prepareIfNeeded();
    return m_flow->mirrored(Size{m_flow->width, m_flow->height});
}

std::vector<LayoutAttributes> FlowLayout::attributesInRect(const Rect& rect)
{
    prepareIfNeeded();
    const Flow& flow = *m_flow;
    const Rect upright = flow.mirrored(rect);
    std::vector<LayoutAttributes> found;
    // Skips the lines that end above the rectangle, by binary search, which relies on lines being
    // recorded from top to bottom. Lines are compared upright, but elements with the rectangle as
    // given, since their frames are already mirrored back.
    auto line = std::partition_point(
        flow.lines.begin(), flow.lines.end(), [&](const Flow::Line& each) { return each.bottom <= upright.minY(); });
    for (; line != flow.lines.end() && line->top < upright.maxY(); ++line) {
        for (size_t index = line->firstElement; index < line->endElement; ++index) {
            if (flow.elements[index].frame.intersects(rect))
                found.push_back(flow.elements[index]);
        }
    }
    return found;
}

std::optional<LayoutAttributes> FlowLayout::attributesForItem(IndexPath path)
{
    prepareIfNeeded();
    const Flow::Section* section = m_flow->section(path.section);
    // The check against the section's own count matters, as a row beyond it would land on the
    // footer or in the next section.
    if (!section || path.row < 0 || path.row >= section->itemCount)
        return std::nullopt;
    return m_flow->elements[section->firstItem + path.row];
}

std::optional<LayoutAttributes> FlowLayout::attributesForSupplementaryView(ElementKind kind, int index)
{
    prepareIfNeeded();
    const Flow::Section* section = m_flow->section(index);
    if (!section)
        return std::nullopt;
    const std::optional<size_t> element = kind == ElementKind::Header ? section->header : section->footer;
    return element ? std::optional(m_flow->elements[*element]) : std::nullopt;
}

} // namespace lumora
