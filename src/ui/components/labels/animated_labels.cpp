/*
 * Animates text in three ways. A single label slides, gets cut off or is pressed down according to
 * a fraction; a group makes one such label per word and staggers their fractions; a duo keeps two
 * labels and rolls from one to the other when its text changes. In a duo, state 0 of the animation
 * shows the first label and state 1 the second, and the new text is always written to the one out
 * of sight before the roll begins.
 */
#include "ui/components/labels/animated_labels.h"

#include "kits/animation/animation_proxy.h"
#include "kits/animation/remapping.h"
#include "kits/geometry/accessors.h"
#include "ui/components/appearance_proxy.h"
#include "ui/components/state_animations.h"

#include <cmath>

namespace lumora {

using namespace TQRemappingFunctions;

void QELLabelAnimated::slide(Point direction, float fraction)
{
    // With moveDistance 20 and fraction 0.25 the label shifts by 5 and has alpha 0.75. Rounding
    // keeps the shift whole.
    const float distance = std::round(moveDistance * fraction);
    setTransform(Transform3D::translation(direction.x * distance, direction.y * distance));
    setAlpha(1 - fraction);
}

void QELLabelAnimated::cutOffVertically(float heights)
{
    swapView();
    // The label moves inside its clipping container: 0 shows it whole, 0.5 hides the lower half,
    // and 1 or -1 hides it all.
    setFrameMinY(this, std::round(frameHeight(this) * heights));
}

void QELLabelAnimated::cutOffHorizontally(float widths)
{
    swapView();
    setFrameOrigin(this, {std::round(frameWidth(this) * widths), 0});
}

void QELLabelAnimated::swapView()
{
    // The wrapping happens once, and only when there is a parent to hold the container. Until then
    // a later call tries again.
    if (containerView() || !superview())
        return;
    const auto container = superview()->add<View>(frame());
    container->setClipsToBounds(true);
    container->addSubview(strong(this));
    // The container has taken over the label's old place, so the label starts at its corner.
    setFrameOrigin(this, {});
    m_containerView = container;
}

void QELLabelAnimated::depress(float progress)
{
    // Fully pressed, the label has scale 0.85 and alpha 0.7.
    const float scale = 1 - 0.15f * progress;
    setTransform(Transform3D::scale(scale, scale));
    setAlpha(1 - 0.3f * progress);
}

void QELLabelAnimated::animateDepress() { animateDepth(0, 1); }

void QELLabelAnimated::animateDepressReverse() { animateDepth(1, 0); }

void QELLabelAnimated::animateDepth(float from, float to)
{
    TQAnimationProxy::animateWithDuration(0.3f, 0, guarded(this, [=, this](float progress, bool&) {
        depress(lerpFrom(from, to, easeWithBezierCurveOut(progress)));
    }));
}

void QELGroupLabel::setText(const QString& text)
{
    m_text = text;
    for (const auto& label : std::exchange(m_labels, {}))
        label->removeFromSuperview();

    // Two spaces in a row give an empty word, which gets a label too. The labels are new, so a
    // colour or font set earlier has to be set again, while the move distance is carried over.
    for (const QString& word : text.split(' ')) {
        const auto label = add<QELLabelAnimated>(Rect::ofSize(frameSize(this)));
        label->setFont(QELAppearanceProxy::sharedInstance().primaryNormalFontWithSize(18));
        label->setText(word);
        label->sizeToFit();
        label->moveDistance = m_moveDistance;
        m_labels.push_back(label);
    }
    setSpacing(5);
    sizeToFit();
}

void QELGroupLabel::setColor(Color color)
{
    for (const auto& label : m_labels)
        label->setTextColor(color);
}

void QELGroupLabel::setFont(const Font& font)
{
    for (const auto& label : m_labels)
        label->setFont(font);
}

void QELGroupLabel::setSpacing(float spacing)
{
    // Each label starts from the right edge of the one before, so they must have their final
    // widths by now.
    for (size_t i = 1; i < m_labels.size(); ++i)
        setFrameMinX(m_labels[i], frameMaxX(m_labels[i - 1]) + spacing);
}

void QELGroupLabel::setMoveDistance(float distance)
{
    m_moveDistance = distance;
    for (const auto& label : m_labels)
        label->moveDistance = distance;
}

void QELGroupLabel::sizeToFit()
{
    Rect all;
    for (const auto& label : m_labels)
        all = all.united(label->frame());
    setFrame(all);
}

void QELGroupLabel::move(void (QELLabelAnimated::*slide)(float), float away, Way way)
{
    const int count = int(m_labels.size());
    for (int i = 0; i < count; ++i) {
        float fraction = getSplitFactorForNumber(reverseAnimation ? count - i - 1 : i, count, overlap, away);
        // On the way in the curve is mirrored. A squaring function turns 0.25 into 0.0625 on the
        // way out, but into 1 - 0.75 * 0.75 = 0.4375 on the way in.
        if (remappingFunction)
            fraction = way == Way::Out ? remappingFunction(fraction) : 1 - remappingFunction(1 - fraction);
        std::invoke(slide, m_labels[i], fraction);
    }
}

QELDuoLabel::QELDuoLabel(QELLabelAnimatedPtr label1, QELLabelAnimatedPtr label2)
    : View(label1->frame())
    , m_label1(std::move(label1))
    , m_label2(std::move(label2))
    , m_activeLabel(m_label1)
{
}

void QELDuoLabel::setup()
{
    View::setup();
    for (const auto& label : {m_label1, m_label2}) {
        label->setAutoresizing(Flexible::LeftMargin | Flexible::RightMargin);
        addSubview(label);
    }
    // When a roll ends, the latest text is passed in again. If it is already showing, setText()
    // returns at once and the chain stops.
    m_animation
        = make<QELAnimationTwoState>(guarded(this, [this](float progress, bool inverse) { roll(progress, inverse); }),
            guarded(this, [this](bool) { setText(m_nextText); }));
    m_label1->moveOutAtTop(0);
    m_label2->moveInBottom(0);
}

void QELDuoLabel::setText(const QString& text)
{
    m_nextText = text;
    if (m_activeLabel->text() == text)
        return;
    // An empty label has nothing to roll away, so the text appears directly.
    if (m_activeLabel->text().isEmpty())
        return m_activeLabel->setText(text);
    // The text is already stored for the end of the roll. If C and then D arrive while B rolls in,
    // D comes next and C is never shown.
    if (m_animation->animationRunning())
        return;

    m_activeLabel = m_animation->state() == 0 ? m_label2 : m_label1;
    m_activeLabel->setText(text);
    fitActiveLabel();
    m_animation->setState(1 - m_animation->state());
}

void QELDuoLabel::setDelay(float seconds) { m_animation->delayZeroOne = m_animation->delayOneZero = seconds; }

// The old text leaves during the first 30 % of a roll, and the new one slows into place during the rest.
void QELDuoLabel::roll(float progress, bool inverse)
{
    // An inverse roll runs from 1 down to 0, so its first 30 % lie between 1 and 0.7. There the
    // second label leaves, and below 0.7 the first one returns. Ease-in played backwards slows
    // down towards 0, which gives the same soft arrival.
    const float split = inverse ? 0.7f : 0.3f;
    float out = remapClampFromZeroToOneValue(progress, 0, split);
    float in = remapClampFromZeroToOneValue(progress, split, 1);
    if (inverse)
        out = easeWithBezierCurveIn(out);
    else
        in = easeWithBezierCurveOut(in);

    // Swapping sides on an inverse roll keeps the motion in one direction: by default both rolls
    // send the old text out at the top and bring the new one in from below.
    placeLabels(out, in, changeDirection != inverse);
}

void QELDuoLabel::placeLabels(float out, float in, bool isReversed)
{
    if (isReversed) {
        m_label1->moveOutAtBottom(out);
        m_label2->moveInTop(in);
    } else {
        m_label1->moveOutAtTop(out);
        m_label2->moveInBottom(in);
    }
}

// A centred text keeps its place, so that it does not jump aside when its label gets narrower.
void QELDuoLabel::fitActiveLabel()
{
    // The label may be shifted by its slide, which would distort the measuring and placing, so the
    // transform is taken off and put back at the end.
    const Transform3D slide = m_activeLabel->transform();
    const Point center = m_activeLabel->center();
    m_activeLabel->setTransform({});
    m_activeLabel->sizeToFit();
    if (m_activeLabel->textAlignment() == TextAlignment::Center) {
        // Keeps the vertical centre: with the centre at 20 and a new height of 30 the top lands at
        // 5. Across, the label is centred in the whole view.
        const Point corner = center - boundsCenter(m_activeLabel);
        setFrameOrigin(
            m_activeLabel, {std::round(boundsWidthHalf(this) - boundsWidthHalf(m_activeLabel)), std::round(corner.y)});
    }
    m_activeLabel->setTransform(slide);
}

} // namespace lumora
