#include "platform/ui/controls/toolbar.h"

#include <algorithm>
#include <cmath>

namespace lumora {
namespace {

constexpr float kMargin = 16;
constexpr float kGap = 10;
constexpr float kTranslucency = 0.96f;

} // namespace

struct Toolbar::Bar {
    std::vector<ToolbarItem> items;
    Color color = Color::gray(0.97f);
    bool isTranslucent = true;

    static float widthOf(const ToolbarItem& item) { return item.view ? item.view->frame().width : item.width; }
    // Only neighbouring views are kept apart; a space is its own gap.
    float gapBefore(size_t index) const { return index > 0 && items[index].view && items[index - 1].view ? kGap : 0; }
};

Toolbar::Toolbar(const Rect& frame)
    : View(frame)
    , m_bar(std::make_unique<Bar>())
{
}

Toolbar::~Toolbar() = default;

void Toolbar::setup()
{
    View::setup();
    setBarTintColor(m_bar->color);
}

const std::vector<ToolbarItem>& Toolbar::items() const { return m_bar->items; }

void Toolbar::setItems(std::vector<ToolbarItem> items)
{
    for (const ToolbarItem& old : std::exchange(m_bar->items, std::move(items))) {
        if (old.view)
            old.view->removeFromSuperview();
    }
    for (const ToolbarItem& item : m_bar->items) {
        if (item.view)
            addSubview(item.view);
    }
    setNeedsLayout();
}

Color Toolbar::barTintColor() const { return m_bar->color; }

void Toolbar::setBarTintColor(Color color)
{
    m_bar->color = color;
    setBackgroundColor(m_bar->isTranslucent ? color.withAlpha(color.alpha * kTranslucency) : color);
}

void Toolbar::setTranslucent(bool translucent)
{
    m_bar->isTranslucent = translucent;
    setBarTintColor(m_bar->color);
}

void Toolbar::layoutSubviews()
{
    const std::vector<ToolbarItem>& all = items();
    float spare = bounds().width - 2 * kMargin;
    for (size_t index = 0; index < all.size(); ++index)
        spare -= Bar::widthOf(all[index]) + m_bar->gapBefore(index);
    const auto flexibleCount = float(std::count_if(all.begin(), all.end(), std::mem_fn(&ToolbarItem::isFlexible)));

    float x = kMargin;
    for (size_t index = 0; index < all.size(); ++index) {
        const ToolbarItem& item = all[index];
        x += m_bar->gapBefore(index);
        if (item.view) {
            const Size size = item.view->frame().size();
            item.view->setFrame(Rect::at({std::round(x), std::round((bounds().height - size.height) / 2)}, size));
        }
        x += item.isFlexible ? std::max(spare, 0.f) / flexibleCount : Bar::widthOf(item);
    }
}

} // namespace lumora
