/*
 * Uses the left edge of the container as the measure of how far the menu is open: 0 is closed, the
 * menu's width is open. Drags on the top screen's bar move it directly, while releases, taps on
 * the uncovered screen and animated requests start a slide. Movements end in comeToRest, which
 * records where the next drag starts from and puts up or takes away the tap catcher. Drags are
 * ignored while a slide runs.
 */
#include "ui/navigation/side_menu_slider.h"

#include "kits/animation/progress_animation.h"
#include "kits/animation/remapping.h"
#include "kits/geometry/accessors.h"
#include "platform/base/device.h"
#include "platform/ui/controls/control.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/components/gesture_recognizers.h"
#include "ui/components/shadow_view.h"
#include "ui/navigation/view_controller.h"

namespace lumora {

using namespace TQRemappingFunctions;

namespace {

constexpr float kFarthestDrag = 1024;
constexpr float kFlickVelocity = 500;
constexpr double kToggleDuration = 0.4;
constexpr double kReleaseDuration = 0.5;

} // namespace

// The views are added from back to front, so the container covers the rest. menuWidth() reads
// m_menu, which must therefore stay declared before m_separator.
SideMenuSlider::SideMenuSlider(View& parent)
    : m_menu(parent.add<View>(Rect{0, 0, isTablet() ? 320.f : 270.f, boundsHeight(parent)}))
    , m_separator(parent.add<View>(Rect{menuWidth(), 0, Device::screenScale() >= 2 ? 0.5f : 1.f, boundsHeight(parent)}))
    , m_shading(parent.add<View>(m_menu->bounds()))
    , m_container(parent.add<QELShadowView>(parent.bounds()))
    , m_tapCatcher(make<Control>())
    , m_pan(make<QELDirectionPanGestureRecognizer>(QELDirectionPanGestureRecognizer::Direction::Horizontal))
{
}

void SideMenuSlider::setup()
{
    m_menu->setAutoresizing(Flexible::Height);
    m_separator->setBackgroundColor(Color::gray(0.733f));
    m_shading->setBackgroundColor(Color::black());
    m_container->setBackgroundColor(Color::black());
    m_container->setAutoresizing(Flexible::Size);

    for (const ControlEvent event : {ControlEvent::TouchUpInside, ControlEvent::TouchUpOutside})
        m_tapCatcher->addAction(event, lifetime(), [this] { setMenuHidden(true, true, 0); });
    m_pan->addAction(lifetime(), [this] { handlePan(); });
    moveTo(0);
    comeToRest();
}

float SideMenuSlider::menuWidth() const { return boundsWidth(m_menu); }

void SideMenuSlider::setMenuView(ViewPtr view)
{
    view->setFrame(m_menu->bounds());
    view->setAutoresizing(Flexible::Size);
    replaceSubviewsWithViews(*m_menu, {view});
}

// The drag recogniser moves from the old screen's bar to the new one's. If the menu is open and at
// rest, comeToRest moves the tap catcher as well; during a slide, the slide's end does it.
void SideMenuSlider::setTopScreen(const std::shared_ptr<QELViewController>& screen)
{
    m_topScreen = screen;
    if (m_pan->view())
        m_pan->view()->removeGestureRecognizer(m_pan);
    if (screen)
        screen->topBar()->addGestureRecognizer(m_pan);
    if (m_tapCatcher->superview() && !m_slide)
        comeToRest();
}

bool SideMenuSlider::isMenuVisible() const { return frameMinX(m_container) != 0; }

void SideMenuSlider::setMenuHidden(bool hidden, bool animated, double delay)
{
    // Any position but 0 counts as open, so a request to hide also works with the container
    // half-way.
    if (isMenuVisible() != hidden)
        return;
    const float left = hidden ? 0 : menuWidth();
    if (animated)
        return slideTo(left, kToggleDuration, delay);
    if (m_slide)
        m_slide->cancel();
    moveTo(left);
    comeToRest();
}

void SideMenuSlider::handlePan()
{
    if (m_slide)
        return;
    if (m_pan->state() == GestureState::Ended)
        return release(m_pan->velocityInView(nullptr).x);
    if (m_pan->state() != GestureState::Began && m_pan->state() != GestureState::Changed)
        return release(0);

    // Measured from the last resting place: with the menu open at 270, a finger 100 points to the
    // left gives 170.
    const float left = m_restingLeft + m_pan->translationInView(nullptr).x;
    if (left >= 0 && left <= kFarthestDrag)
        return moveTo(left);
    // Out of range, switching the recogniser off and on breaks off the drag. The slide starts
    // first, so that an action fired by the switch returns at the check of m_slide.
    slideTo(left < 0 ? 0 : menuWidth(), kReleaseDuration, 0);
    m_pan->setEnabled(false);
    m_pan->setEnabled(true);
}

// A flick of 500 or more decides by its direction, anything slower by position: a menu 270 wide
// opens if the container is let go at 135 or beyond.
void SideMenuSlider::release(float velocity)
{
    const bool opens = std::abs(velocity) < kFlickVelocity ? frameMinX(m_container) >= menuWidth() / 2 : velocity > 0;
    slideTo(opens ? menuWidth() : 0, kReleaseDuration, 0);
}

void SideMenuSlider::slideTo(float left, double duration, double delay)
{
    // Cancelled before the new slide is stored, because the completion clears m_slide.
    if (m_slide)
        m_slide->cancel();
    m_container->setUserInteractionEnabled(false);
    m_menu->setUserInteractionEnabled(false);
    m_slide = HXSAnimation::after(delay, duration, {},
        guarded(this,
            [this, left, start = frameMinX(m_container)](HXSAnimation& slide) {
                moveTo(lerpFrom(start, left, easeWithBezierCurveOut(float(slide.progress()))));
            }),
        guarded(this, [this, left](bool finished) {
            m_slide = nullptr;
            if (!finished)
                return;
            // Lands on the exact target, since isMenuVisible compares with 0.
            moveTo(left);
            comeToRest();
        }));
}

// The menu follows at a quarter of the container's speed, and comes out of the shade as it is uncovered.
void SideMenuSlider::moveTo(float left)
{
    setFrameMinX(m_container, left);
    // For a width of 270, a container at 135 puts the menu at -33.75 and the shading at 0.15.
    // Beyond 270 the menu stays at 0 and the shading clear.
    setFrameMinX(m_menu, std::min((left - menuWidth()) / 4, 0.f));
    m_shading->setAlpha(0.3f * std::clamp(1 - left / menuWidth(), 0.f, 1.f));
    m_shading->setHidden(false);
    m_menu->setHidden(false);
}

void SideMenuSlider::comeToRest()
{
    m_restingLeft = frameMinX(m_container);
    m_container->setUserInteractionEnabled(true);
    m_menu->setUserInteractionEnabled(true);
    m_shading->setHidden(true);
    // A covered menu is not worth drawing.
    m_menu->setHidden(!isMenuVisible());

    const auto screen = m_topScreen.lock();
    if (!isMenuVisible() || !screen)
        return m_tapCatcher->removeFromSuperview();
    m_tapCatcher->setFrame(screen->view()->bounds());
    // Under the top bar, so that the bar still gets its own touches while the menu is open.
    screen->view()->insertSubviewBelow(m_tapCatcher, screen->topBar().get());
}

} // namespace lumora
