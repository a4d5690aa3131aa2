/*
 * Wraps a content view in a stretchable bubble and shows it over a dimming overlay. Presenting
 * puts first the overlay and then the bubble into the given view, and springs the bubble out of
 * its arrow tip. Hiding has two independent halves, hideOverlay and hidePopover: a tap on the
 * overlay runs both, and code that dismisses the popover itself has to call both. A count of
 * presentations keeps a late fade-out from removing an overlay that is in use again.
 */
#include "ui/components/popover_view.h"

#include "kits/animation/spring_engine.h"
#include "kits/geometry/accessors.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/view_animation.h"

namespace lumora {

namespace {

// The larger top inset leaves room for the arrow: content of 200 by 100 makes a bubble of 204 by
// 112.
constexpr Insets kContentInset{10, 2, 2, 2};
// From the top right corner.
constexpr Point kArrowTip{-30, 5};
constexpr float kTiny = 0.01f;
constexpr AnimationOptions kOverlayFade{.duration = 0.3, .allowsUserInteraction = true};

} // namespace

QELPopoverView::QELPopoverView(ViewPtr content)
    : m_contentView(std::move(content))
{
}

void QELPopoverView::setup()
{
    View::setup();
    setFrame(m_contentView->frame());
    setFrameWidth(this, frameWidth(m_contentView) + kContentInset.left + kContentInset.right);
    // Called by hand to set the first height. It must come before the background is added, which
    // takes its frame from the bounds.
    subviewDidResize(*m_contentView);
    setFrameOrigin(m_contentView, {kContentInset.left, kContentInset.top});

    const auto background = add<ImageView>(bounds());
    background->setImage(Image::named("gfx_popover_bg.png").resizable({20, 40, 20, 80}));
    background->setAutoresizing(Flexible::Size);
    addSubview(m_contentView);

    // The overlay is not a subview of the bubble; it joins the presenting view at each
    // presentation.
    m_overlayView = make<View>();
    m_overlayView->setBackgroundColor(Color::black());
    m_overlayView->setAlpha(0);
    const auto tap = make<TapGestureRecognizer>();
    tap->addAction(lifetime(), [this] {
        hideOverlay();
        hidePopover();
    });
    m_overlayView->addGestureRecognizer(tap);
}

void QELPopoverView::subviewDidResize(View& subview)
{
    if (&subview != m_contentView.get())
        return;
    // The bounds are set, since a hidden popover is scaled down; the top edge stays where it is.
    const float height = frameHeight(m_contentView) + kContentInset.top + kContentInset.bottom;
    // The centre moves by the anchor's share of the growth: with the anchor at 0.5, 20 points of
    // growth move it by 10.
    const float growth = height - boundsHeight(this);
    if (growth == 0)
        return;
    setBoundsHeight(this, height);
    setCenterY(this, centerY(this) + growth * anchorPointY(layer()));
}

void QELPopoverView::presentPopoverFromRect(const Rect& rect, View& view, bool animated)
{
    // Makes the completion of any earlier hideOverlay out of date.
    ++m_presentations;
    m_overlayView->setFrame(view.bounds());
    view.addSubview(m_overlayView);
    animate(kOverlayFade, [this] { m_overlayView->setAlpha(0.5f); });

    // Springs left from an earlier hide would go on driving the scale and opacity, and the frame
    // must be set without the tiny scale that a hide leaves behind.
    removeAllSprings(*layer());
    setTransform({});
    const auto [width, height] = boundsSize(this);
    // Scaling happens around the anchor, so the bubble grows from its arrow tip. A bubble 204 wide
    // gets an anchor x of 174 / 204, about 0.85. Changing the anchor shifts the frame, so the
    // origin is set afterwards.
    layer()->setAnchorPoint({(width + kArrowTip.x) / width, kArrowTip.y / height});
    // The right edge lands 29 points past the middle of the rect and the tip 30 points inside that
    // edge: for a middle at 100, the edge is at 129 and the tip at 99.
    setFrameOrigin(this, {rect.midX() + 29 - width, rect.maxY()});
    view.addSubview(strong(this));

    setAlpha(animated ? 0 : 1);
    if (!animated)
        return;
    setTransform(Transform3D::scale(kTiny, kTiny));
    addSpring(*layer(), "scale", {.property = layerScaleXYProperty(), .to = Point{1, 1}, .bounciness = 11});
    addSpring(*layer(), "opacity", {.property = layerOpacityProperty(), .to = 1.f});
}

void QELPopoverView::hideOverlay()
{
    // The completion holds the overlay itself but the popover weakly, so the overlay still leaves
    // its superview when the popover is gone. If the popover was presented again meanwhile, the
    // counts differ and the overlay stays.
    animate(
        kOverlayFade, [this] { m_overlayView->setAlpha(0); },
        [self = weak(this), overlay = m_overlayView, presentation = m_presentations](bool) {
            if (const auto popover = self.lock(); !popover || popover->m_presentations == presentation)
                overlay->removeFromSuperview();
        });
}

void QELPopoverView::hidePopover()
{
    addSpring(*layer(), "scale", {.property = layerScaleXYProperty(), .to = Point{kTiny, kTiny}, .bounciness = 13});
    addSpring(*layer(), "opacity", {.property = layerOpacityProperty(), .to = 0.f});
}

} // namespace lumora
