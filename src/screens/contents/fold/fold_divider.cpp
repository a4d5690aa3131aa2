/*
 * Draws a sheet that folds open to the height it is given, and derives the instruction on it from
 * that height. A call to setFoldHeight sizes the fold, bends the arrows and picks a state; the
 * three-state animation then calls the draw methods as it moves between states. These place the
 * texts and arrows from the progress and the direction of the pull. Texts and arrows lie on the
 * folded view, so they fold with it.
 */
#include "screens/contents/fold/fold_divider.h"

#include "core/foundation/localization.h"
#include "kits/animation/remapping.h"
#include "kits/geometry/accessors.h"
#include "kits/geometry/layer_geometry.h"
#include "ui/components/extensions/image_extensions.h"
#include "ui/components/indicators/arrows.h"
#include "ui/components/labels/animated_labels.h"
#include "ui/components/state_animations.h"

namespace lumora {

using namespace MERemappingFunctions;
using Divider = QELScrollViewFoldBetweenSections;

namespace {

constexpr Size kArrowSize{32, 14};
constexpr float kArrowThickness = 4;
// How far each of the two arrows stands from where the single one does.
constexpr float kArrowSpread = 0.4f * kArrowSize.height;
constexpr float kWordTravel = 10;
constexpr float kInstructionDuration = 0.5f;
constexpr float kHalfOpenFrom = 0.4f;
// A brisk pull goes straight to "Release" without flashing "Drag".
constexpr unsigned kTicksBeforeDragInstruction = 10;

// The ease-in curve is flat near 0 and steep near 1, so a run from 1 back to 0 also starts fast
// and settles gently.
auto easing(bool inverse) { return inverse ? easeWithBezierCurveIn : easeWithBezierCurveOut; }

} // namespace

Divider::QELScrollViewFoldBetweenSections(const Rect& frame)
    : HXFoldWithPersepectiveView(frame)
    , m_openSize(frame.size())
{
}

void Divider::setup()
{
    HXFoldWithPersepectiveView::setup();
    foldLayer().setFoldAxis(HXFoldAxis::X);
    ensureAnchorPointIs(foldPerspectiveLayer(), {0.5f, 0});
    setBackgroundColor(Color::black());
    setUserInteractionEnabled(false);

    const auto paper = make<View>(bounds());
    paper->setBackgroundColor(Color::rgb(0.5f, 0.5f, 1));
    paper->add<View>(Rect{0, m_openSize.height / 2, m_openSize.width, 1})->setBackgroundColor(Color::gray(0, 0.1f));
    // The texts and arrows are added to the folded view, so the paper must be set before them, and
    // they must exist before the animation draws them.
    setViewToFold(paper);

    m_dragLabel = addGroupLabel(QELLocalizedString("Drag for next section"));
    m_releaseLabel = addGroupLabel(QELLocalizedString("Release for next section"));
    m_arrow = addArrow();
    m_secondArrow = addArrow();

    m_animation
        = make<QELAnimationThreeState>(guarded(this, [this](float progress, bool) { drawNoneToDrag(progress); }),
            guarded(this, [this](float progress, bool inverse) { drawDragToRelease(progress, inverse); }),
            guarded(this, [this](float progress, bool inverse) { drawReleaseToNone(progress, inverse); }));
    m_animation->duration = kInstructionDuration;
}

std::shared_ptr<QELArrow> Divider::addArrow()
{
    auto arrow = viewToFold()->add<QELArrow>(Rect::ofSize(kArrowSize), kArrowThickness);
    setFrameMidX(arrow, m_openSize.width / 2);
    arrow->setLengthInPercentage(0);
    arrow->flipDown(0);
    return arrow;
}

std::shared_ptr<QELGroupLabel> Divider::addGroupLabel(const QString& text)
{
    auto label = viewToFold()->add<QELGroupLabel>(Rect::ofSize(m_openSize));
    label->setText(text);
    label->setColor(Color::gray(1, 0.7f));
    label->setCenter({m_openSize.width / 2, 0.75f * m_openSize.height});
    label->moveOutRight(1);
    label->reverseAnimation = true;
    label->remappingFunction = easeWithBezierCurveOut;
    label->setMoveDistance(kWordTravel);
    return label;
}

void Divider::setFlipArrowUp(bool up)
{
    // The text takes the half that the arrows leave free: in a divider 200 high, arrows that point
    // up stand at 50 and the text at 150. The arrows themselves move when a draw method next calls
    // placeArrows.
    m_flipArrowUp = up;
    for (const auto& label : {m_dragLabel, m_releaseLabel})
        setFrameMidY(label, (up ? 0.75f : 0.25f) * m_openSize.height);
}

void Divider::setColor(Color color)
{
    viewToFold()->setBackgroundColor(colorWithHuePercent(color, 1, 0.9f, 1));
    m_arrow->setColor(colorWithHuePercent(color, 1, 0.7f, 1));
    m_secondArrow->setColor(colorWithHuePercent(color, 1, 0.8f, 1));
}

void Divider::setFoldHeight(float height)
{
    foldLayer().setPosition({});
    foldLayer().setFoldHeight(height);
    // A pull may go further than the sheet is high. With an open height of 200, a fold height of
    // 250 gives bounds of 200 and an openness of 1.
    setBoundsHeight(this, std::min(height, m_openSize.height));
    if (changeAnimationState)
        updateInstruction(remapClampFromZeroToOneValue(height, 0, m_openSize.height));
}

void Divider::updateInstruction(float openness)
{
    const float bend = remapClampFromZeroToOneValue(openness, kHalfOpenFrom, 1);
    for (const auto& arrow : {m_arrow, m_secondArrow})
        m_flipArrowUp ? arrow->flipUp(bend) : arrow->flipDown(bend);

    // Either end resets the count, and between them the state stays as it was until the eleventh
    // half-open height in a row. A pull that eases off from Release therefore keeps that text for
    // ten more calls.
    if (openness >= 1 || openness <= kHalfOpenFrom) {
        m_middleTick = 0;
        m_animation->setState(int(openness >= 1 ? Instruction::Release : Instruction::None));
    } else if (++m_middleTick > kTicksBeforeDragInstruction) {
        m_animation->setState(int(Instruction::Drag));
    }
}

Divider::Instruction Divider::instruction() const { return Instruction(m_animation->state()); }

void Divider::reset()
{
    m_animation->forceStateWithoutAnimation(int(Instruction::None));
    changeAnimationState = true;
}

void Divider::drawNoneToDrag(float progress)
{
    // The hand-over to the other text may have left a different curve on this label.
    m_dragLabel->remappingFunction = easeWithBezierCurveOut;
    m_flipArrowUp ? m_dragLabel->moveInBottom(progress) : m_dragLabel->moveInTop(progress);
    m_releaseLabel->moveInBottom(0);
    placeArrows(0);
    m_arrow->setLengthInPercentage(easeWithBezierCurveOut(progress));
}

void Divider::drawDragToRelease(float progress, bool inverse)
{
    m_dragLabel->remappingFunction = m_releaseLabel->remappingFunction = easing(inverse);
    // The two moves overlap between 0.4 and 0.6. At 0.5 the old text is five sixths out and the
    // new one a sixth in, before easing.
    m_dragLabel->moveOutLeft(remapClampFromZeroToOneValue(progress, 0, 0.6f));
    m_releaseLabel->moveInRight(remapClampFromZeroToOneValue(progress, 0.4f, 1));
    placeArrows(easing(inverse)(progress));
}

void Divider::drawReleaseToNone(float progress, bool inverse)
{
    m_releaseLabel->remappingFunction = easing(inverse);
    m_flipArrowUp ? m_releaseLabel->moveOutAtBottom(progress) : m_releaseLabel->moveOutAtTop(progress);
    // A reset may have cut the hand-over between the two texts short.
    m_dragLabel->moveOutLeft(1);
    const float left = 1 - easing(inverse)(progress);
    placeArrows(left);
    m_arrow->setLengthInPercentage(left);
}

// From one arrow, at 0, to two that point the way of the pull, at 1.
void Divider::placeArrows(float doubling)
{
    const float y = (m_flipArrowUp ? 0.25f : 0.75f) * m_openSize.height;
    // The arrows stay two spreads, or 11.2, apart throughout. When they point down, the first goes
    // from y to y + 5.6 and the second from y - 11.2 to y - 5.6, unseen at the start because its
    // length is 0.
    const float ahead = m_flipArrowUp ? -kArrowSpread : kArrowSpread;
    setFrameMidY(m_arrow, y + ahead * doubling);
    setFrameMidY(m_secondArrow, y - ahead * (2 - doubling));
    m_secondArrow->setLengthInPercentage(doubling);
}

} // namespace lumora
