/*
 * Stacks a background, a selected background and the content in a cell. The selected background
 * stays in the view tree and is shown or hidden by its alpha. That alpha follows the two state
 * flags, and the setters of the flags and of that view all end in showSelection(). setup() puts
 * the content in first, and the backgrounds are then inserted beneath it by index.
 */
#include "platform/ui/scrolling/reusable_view.h"

#include "platform/ui/view_animation.h"

namespace lumora {

struct Cell::Layers {
    ViewPtr content = make<View>();
    ViewPtr background;
    ViewPtr selectedBackground;
    bool isSelected = false;
    bool isHighlighted = false;

    void showSelection(const Cell& cell, bool animated) const
    {
        if (!selectedBackground)
            return;
        const auto change
            = [&] { selectedBackground->setAlpha((isSelected || isHighlighted) && cell.showsSelection()); };
        if (animated)
            animate({.duration = 0.3, .allowsUserInteraction = true}, change);
        else
            change();
    }

    // The old view leaves before the new one goes in, so `index` counts only the views that stay.
    // A null view just empties the slot.
    static void replace(Cell& cell, ViewPtr& slot, ViewPtr view, int index)
    {
        if (const ViewPtr old = std::exchange(slot, view))
            old->removeFromSuperview();
        if (!view)
            return;
        view->setFrame(cell.bounds());
        view->setAutoresizing(Flexible::Size);
        cell.insertSubview(view, index);
    }
};

Cell::Cell(const Rect& frame)
    : ReusableView(frame)
    , m_layers(std::make_unique<Layers>())
{
}

Cell::~Cell() = default;

void Cell::setup()
{
    ReusableView::setup();
    contentView()->setFrame(bounds());
    contentView()->setAutoresizing(Flexible::Size);
    addSubview(contentView());
}

const ViewPtr& Cell::contentView() const { return m_layers->content; }

ViewPtr Cell::backgroundView() const { return m_layers->background; }

void Cell::setBackgroundView(ViewPtr view) { Layers::replace(*this, m_layers->background, std::move(view), 0); }

ViewPtr Cell::selectedBackgroundView() const { return m_layers->selectedBackground; }

void Cell::setSelectedBackgroundView(ViewPtr view)
{
    Layers::replace(*this, m_layers->selectedBackground, std::move(view), backgroundView() ? 1 : 0);
    // A new view brings its own alpha, so it is matched to the present state at once.
    m_layers->showSelection(*this, false);
}

bool Cell::isSelected() const { return m_layers->isSelected; }

void Cell::setSelected(bool selected, bool animated)
{
    m_layers->isSelected = selected;
    m_layers->showSelection(*this, animated);
}

bool Cell::isHighlighted() const { return m_layers->isHighlighted; }

void Cell::setHighlighted(bool highlighted, bool animated)
{
    m_layers->isHighlighted = highlighted;
    m_layers->showSelection(*this, animated);
}

// Goes through the virtual setters, and only for a flag that is set, so a subclass that overrides
// them hears of the change. An override of this method has to call it to have the flags cleared.
void Cell::prepareForReuse()
{
    if (isHighlighted())
        setHighlighted(false);
    if (isSelected())
        setSelected(false);
}

void Cell::layoutSubviews() { contentView()->setFrame(bounds()); }

} // namespace lumora
