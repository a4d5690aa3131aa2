/*
 * Draws a star that is switched at once or by springs, with its image and tint chosen by state. An
 * animated show grows the star past full size, lets it spring back to 1 and then throws out a ring
 * of fading copies. An animated hide shrinks and fades it. The steps of a show are chained by a
 * completion and a timer, and a call without animation cuts that chain and sets the final look
 * itself.
 */
#include "ui/components/indicators/favorite_indicator_view.h"

#include "kits/animation/spring_engine.h"
#include "kits/geometry/accessors.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/view_animation.h"

#include <cmath>
#include <numbers>

namespace lumora {

namespace {

// Not 0, because a transform with scale 0 has no inverse.
constexpr float kTiny = 0.01f;

Image starImage() { return Image::named("gfx_contextmenu_favorite_h.png").asTemplate(); }

} // namespace

void QELFavoriteIndicatorView::setup()
{
    View::setup();
    m_starImageView = add<ImageView>(bounds());
    m_starImageView->setAutoresizing(Flexible::Size);
    setState(State::Normal);
    setStarVisible(false, false);
}

void QELFavoriteIndicatorView::setState(State state)
{
    m_starState = state;
    const bool failed = state == State::Failed;
    m_starImageView->setImage(failed ? Image::named("gfx_favorite_error.png") : starImage());
    m_starImageView->setTintColor(failed ? failedColor() : normalColor());
}

void QELFavoriteIndicatorView::setIconColor(Color color)
{
    m_iconColor = color;
    m_starImageView->setTintColor(color);
}

void QELFavoriteIndicatorView::setStarVisible(bool visible, bool animated)
{
    if (animated)
        return visible ? popUp() : shrinkAway();

    Layer& star = *m_starImageView->layer();
    // The count goes up before the springs are removed, so a completion that runs during the
    // removal already sees a new number. Stopping the timer covers the other gap, when the star
    // has settled but the sparkle is still due.
    ++m_resets;
    m_sparkleTimer.stop();
    removeAllSprings(star);
    star.setOpacity(visible ? 1 : 0);
    star.setTransform({});
}

void QELFavoriteIndicatorView::popUp()
{
    // Takes the count as it stands when the pop starts. If it differs by the time the growth to
    // 1.7 ends, the star was reset meanwhile and must stay as it is.
    const auto settle = [this, resets = m_resets](bool) {
        if (resets != m_resets)
            return;
        addSpring(*m_starImageView->layer(), "scale",
            {.property = layerScaleXYProperty(), .to = Point{1, 1}, .bounciness = 20, .speed = 30});
        m_sparkleTimer.start(0.1, [this] { sparkle(); });
    };

    Layer& star = *m_starImageView->layer();
    star.setOpacity(0);
    star.setTransform(Transform3D::scale(kTiny, kTiny));
    addSpring(star, "scale",
        {.property = layerScaleXYProperty(), .to = Point{1.7f, 1.7f}, .speed = 6, .completion = guarded(this, settle)});
    addSpring(star, "opacity", {.property = layerOpacityProperty(), .to = 1.f});
}

void QELFavoriteIndicatorView::shrinkAway()
{
    Layer& star = *m_starImageView->layer();
    star.setOpacity(1);
    star.setTransform({});
    addSpring(star, "scale", {.property = layerScaleXYProperty(), .to = Point{kTiny, kTiny}, .bounciness = 11});
    addSpring(star, "opacity", {.property = layerOpacityProperty(), .to = 0.f});
}

void QELFavoriteIndicatorView::sparkle()
{
    const Color color = m_iconColor.value_or(m_starState == State::Failed ? failedColor() : normalColor());
    std::vector<ViewPtr> stars;
    for (int i = 0; i < numberOfStarsInSparkle; ++i) {
        const auto star = make<ImageView>(starImage());
        star->setTintColor(color);
        star->setFrame(Rect::around(boundsCenter(this), {frameHeightHalf(this), frameWidthHalf(this)}));
        insertSubviewBelow(star, m_starImageView.get());
        stars.push_back(star);
    }

    // Captures by reference, so it has to run before sparkle() returns. The completion below
    // copies the vector instead, as it needs the stars after that.
    const auto throwOut = [&] {
        for (int i = 0; i < numberOfStarsInSparkle; ++i) {
            stars[i]->setTransform(transformForStarAtIndex(i));
            stars[i]->setAlpha(0);
        }
    };
    animate({.duration = 0.8, .curve = TimingCurve::easeOut()}, throwOut, [stars](bool) {
        for (const ViewPtr& star : stars)
            star->removeFromSuperview();
    });
}

Transform3D QELFavoriteIndicatorView::transformForStarAtIndex(int index) const
{
    // Spreads the stars evenly over a full circle: with 15 of them each step is 24 degrees, so
    // index 5 flies at 120. Even indices stop 3 short, so in a view 40 wide star 0 travels 17 and
    // star 1 travels 20.
    const float angle = float(index) / float(numberOfStarsInSparkle) * 2 * std::numbers::pi_v<float>;
    const float distance = frameWidthHalf(this) - (index % 2 == 0 ? 3 : 0);
    return Transform3D::translation(distance * std::cos(angle), distance * std::sin(angle));
}

} // namespace lumora
