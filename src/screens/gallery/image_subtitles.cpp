/*
 * Places a caption strip above the bottom edge of the screen, slides it in and out, and blends
 * from one caption to the next. Setting a text measures it and stores the strip's frame for it;
 * the steps of showing, hiding and paging then derive the strip's frame from those stored ones.
 * The screen size has to be known before a text is set, because the measuring depends on it. One
 * flag says whether the strip is up, and a running animation reads it at each frame to learn
 * whether it has been overtaken.
 */
#include "screens/gallery/image_subtitles.h"

#include "kits/animation/animation_proxy.h"
#include "kits/animation/remapping.h"
#include "kits/geometry/accessors.h"
#include "platform/graphics/text_layout.h"
#include "platform/ui/controls/label.h"

namespace lumora {

using namespace TQRemappingFunctions;

namespace {

constexpr float kLineWidth = 1;
constexpr float kDistanceFromBottom = 20;
constexpr float kTravelDistance = 30;
constexpr float kTextTravelDistance = 10;
constexpr float kShowDuration = 0.7f;
constexpr float kShowDelay = 0.3f;
constexpr float kHideDuration = 0.5f;

// Strip and text each take 70 % of the time, one from the start and one up to the end.
float leading(float progress) { return HXKClamp(progress / 0.7f, 0, 1); }
// Stays at 0 until 0.3 of the time has passed. Halfway through, this gives about 0.29 while
// `leading` is already at about 0.71.
float following(float progress) { return HXKClamp((progress - 0.3f) / 0.7f, 0, 1); }

} // namespace

void TQGalleryImageSubtitles::setup()
{
    View::setup();
    m_labelActive = prepareLabel();
    m_labelNext = prepareLabel();
    addSubview(m_labelActive);
    addSubview(m_labelNext);
    m_labelNext->setAlpha(0);
    layer()->setBorderColor(Color::black());
    layer()->setBorderWidth(kLineWidth);
    setBackgroundColor(Color::black().withAlpha(0.7f));
}

std::shared_ptr<Label> TQGalleryImageSubtitles::prepareLabel()
{
    const auto label = make<Label>();
    label->setTextColor(Color::white());
    label->setNumberOfLines(0);
    label->setFont(Font::system(20));
    label->setBackgroundColor(Color::clear());
    return label;
}

void TQGalleryImageSubtitles::layoutWithScreenSize(Size size)
{
    // Has to be stored first: the measuring below takes both the wrapping limit and the strip's
    // position from it.
    m_winSize = size;
    m_savedFrame = getFrameAndPositionLabel(*m_labelActive);
    animateOut(1);
}

Rect TQGalleryImageSubtitles::getFrameAndPositionLabel(Label& label) const
{
    const Size limit{m_winSize.width - 2 * padding.width, m_winSize.height - 2 * padding.height};
    // An empty caption counts as 0 by 0, which leaves a strip as high as the two paddings, 40 by
    // default.
    const Size text
        = label.text().isEmpty() ? Size{} : measureText(label.text(), label.font(), limit, label.lineBreakMode());
    label.setFrame(Rect::at({padding.width, padding.height}, text));

    // On a screen 800 high, a text of 30 gives a height of 70 and a top of 710, which the border
    // then moves to 709.
    const float height = text.height + 2 * padding.height;
    // The border lies around that, so its sides are just off the screen.
    return Rect{0, m_winSize.height - kDistanceFromBottom - height, m_winSize.width, height}.insetBy(
        -kLineWidth, -kLineWidth);
}

void TQGalleryImageSubtitles::setCurrentText(const QString& text)
{
    m_labelActive->setText(text);
    // Only stores the frame. The strip itself takes it at the next step of showing, hiding or
    // paging.
    m_savedFrame = getFrameAndPositionLabel(*m_labelActive);
}

void TQGalleryImageSubtitles::setNextText(const QString& text)
{
    m_labelNext->setText(text);
    m_nextFrame = getFrameAndPositionLabel(*m_labelNext);
}

void TQGalleryImageSubtitles::animateBetweenLabels(float factor)
{
    setFrame(HXKRectInterpolate(m_savedFrame, m_nextFrame, factor));
    // The two fades have separate halves of the way, so that the captions, which start at the same
    // corner, do not blend into each other.
    m_labelActive->setAlpha(1 - splitFactorForFactor(factor, 0, 0.5f));
    m_labelNext->setAlpha(splitFactorForFactor(factor, 0.5f, 1));
}

void TQGalleryImageSubtitles::callAndAnimate(bool animated, bool delayed)
{
    // A repeated call ends here. Setting the flag also makes a hiding animation stop at its next
    // frame.
    if (std::exchange(m_isUp, true))
        return;
    if (!animated)
        return animateIn(1);
    TQAnimationProxy::animateWithDuration(
        kShowDuration, delayed ? kShowDelay : 0, guarded(this, [this](float progress, bool& stop) {
            stop = !m_isUp;
            if (!stop)
                animateIn(progress);
        }));
}

void TQGalleryImageSubtitles::dismissAndAnimate(bool animated)
{
    if (!std::exchange(m_isUp, false))
        return;
    if (!animated)
        return animateOut(1);
    TQAnimationProxy::animateWithDuration(kHideDuration, 0, guarded(this, [this](float progress, bool& stop) {
        // Checked before the step, so that a strip called back meanwhile is not moved or hidden by
        // this animation.
        stop = m_isUp;
        if (!stop)
            animateOut(progress);
    }));
}

void TQGalleryImageSubtitles::animateIn(float progress)
{
    reveal(easeWithBezierCurveOut(leading(progress)), easeWithBezierCurveOut(following(progress)));
    // Undoes the hiding with which `animateOut` ends.
    setHidden(false);
}

void TQGalleryImageSubtitles::animateOut(float progress)
{
    // The shares swap roles here: at 0.3 the strip is still fully in place, while the text's share
    // has been falling from the start.
    reveal(1 - easeWithBezierCurveIn(following(progress)), 1 - easeWithBezierCurveIn(leading(progress)));
    if (progress >= 1)
        setHidden(true);
}

void TQGalleryImageSubtitles::reveal(float strip, float text)
{
    // Only the top edge moves. It starts 30 below its place, and the bottom edge stays where it
    // is.
    setFrame(m_savedFrame.insetBy(Insets{.top = kTravelDistance * (1 - strip)}));
    setAlpha(strip);
    m_labelNext->setAlpha(text);
    setFrameMinY(m_labelNext, padding.height + kTextTravelDistance * (1 - text));
}

} // namespace lumora
