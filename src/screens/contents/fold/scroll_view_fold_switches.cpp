// How the fold pager changes its active grid: by a slide to any index, or by finishing a pull towards a neighbour.
#include "kits/animation/progress_animation.h"
#include "kits/animation/remapping.h"
#include "kits/geometry/accessors.h"
#include "screens/contents/fold/fold_bottom_bar.h"
#include "screens/contents/fold/fold_divider.h"
#include "screens/contents/fold/scroll_view_fold.h"

namespace lumora {

using namespace MERemappingFunctions;

namespace {

constexpr double kSlideDuration = 1;
constexpr float kSlideDistance = 400;
constexpr double kPullEndDuration = 0.7;

// The progress of a step that takes up that stretch of the whole.
float during(float progress, float start, float end) { return remapClampFromZeroToOneValue(progress, start, end); }
float easeFirmly(float progress) { return easeWithBezierCurveInOut(progress, 0.9f); }

} // namespace

void QELScrollViewFold::runSwitch(Switch change, double duration)
{
    m_switch = std::move(change);
    const HXSAnimationPtr animation = HXSAnimation::after(0, duration, {}, guarded(this, [this](HXSAnimation& frame) {
        if (frame.progress() >= 1)
            finishSwitch();
        else
            m_switch->draw(float(frame.progress()));
    }));
    m_switch->frames.add([animation] { animation->cancel(); });
}

void QELScrollViewFold::finishSwitch()
{
    if (!m_switch)
        return;
    m_switch->frames.end();
    m_switch->draw(1);
    m_switch->onEnd();
    m_switch.reset();
    adjustPositionOfBars();
}

void QELScrollViewFold::scrollToControllerAtIndex(int index, bool animated)
{
    if (!doesControllerForIndexExist(index) || index == indexOfDestination())
        return;

    // A grid that has not come into view yet is never shown, and so never counted as opened.
    if (m_switch && m_switch->canBeDropped && m_switch->destination != m_activeIndex)
        m_switch.reset();
    finishSwitch();

    if (index != m_activeIndex)
        return switchToIndex(index, animated);
    // The dropped slide may have carried the grid past its end.
    ScrollView& grid = active();
    setContentOffsetY(
        grid, HXKClamp(contentOffsetY(grid), grid.minimumContentOffset().y, grid.maximumContentOffset().y));
}

// The old grid speeds away during the first half, and the new one slows into place during the second.
void QELScrollViewFold::switchToIndex(int index, bool animated)
{
    const CardControllerPtr next = loadAndPrepareControllerForIndex(index);
    next->scrollView().setContentInset({.top = m_topInset});
    closeDivider();
    dropNeighbour();
    // Stops a fling that is still going.
    if (m_activeIndex)
        active().setContentOffset(active().contentOffset(), false);

    const float travel = !m_activeIndex || index < *m_activeIndex ? -kSlideDistance : kSlideDistance;
    const float start = m_activeIndex ? contentOffsetY(active()) : 0;
    const auto draw = [=, this](float progress) {
        const float arrived = easeWithBezierCurveOut(during(progress, 0.5f, 1));
        if (progress > 0.5f && m_activeController.get() != next) {
            insertSubview(strong(&next->scrollView()), 0);
            makeActive(next, index);
        }
        if (progress > 0.5f)
            active().setContentOffset({0, progress < 1 ? HXKInterpolate(-travel, -m_topInset, arrived) : -m_topInset});
        else if (m_activeIndex)
            active().setContentOffset({0, start + travel * easeWithBezierCurveIn(during(progress, 0, 0.5f))});
        adjustPositionOfBars();
    };
    const auto onEnd = [this, index] { addBar(m_activeBar, active(), index + 1); };
    runSwitch(
        {.destination = index, .canBeDropped = true, .draw = draw, .onEnd = onEnd}, animated ? kSlideDuration : 0);
}

void QELScrollViewFold::switchToNeighbour(Edge edge)
{
    m_divider->changeAnimationState = false;
    const auto draw = [this, edge, start = active().contentOffset()](float progress) {
        edge == Edge::Bottom ? drawSwitchToNext(progress, start) : drawSwitchToPrevious(progress, start);
    };
    runSwitch({.destination = *m_neighbourIndex, .draw = draw, .onEnd = [this] { swapActiveAndInactiveViews(); }},
        kPullEndDuration);
}

// The grid rises until its footer lies behind the top bar, and the divider closes below it.
void QELScrollViewFold::drawSwitchToNext(float progress, Point startOffset)
{
    reportSwitch(during(progress, 0, 0.8f));
    const float risen = easeFirmly(during(progress, 0, 0.8f));
    const float settled = easeFirmly(during(progress, 0.4f, 1));

    ScrollView& grid = active();
    const float end = contentSizeHeight(grid) + contentInsetBottom(grid);
    setFrameMinY(grid, (m_topInset - frameHeight(grid)) * risen);
    grid.setContentOffset(HXKPointInterpolate(startOffset, {startOffset.x, end - frameHeight(grid)}, risen));

    // The footer stops below the top bar, and only then slips in behind it.
    const float heldBack = std::max(0.f, -yOfContent(contentSizeHeight(grid) - m_topInset));
    setFrameMaxY(m_activeBar, yOfContent(end) + heldBack * (1 - settled));

    setFrameMinY(m_divider, yOfContent(end));
    m_divider->setFoldHeight(m_dividerHeight * (1 - risen));
    m_divider->setHidden(settled > 0);

    ScrollView& next = m_neighbour->scrollView();
    setFrameMinY(next, yOfContent(end) + m_divider->foldHeight() - m_topInset);
    next.setContentOffset({0, -m_topInset});

    bringSubviewToFront(m_activeBar.get());
    if (settled > 0)
        m_activeBar->drawOpen();
    else
        m_activeBar->switchAnimation(easeWithBezierCurveIn(during(progress, 0, 0.3f)));
}

// The grid sinks out of view, and the bar above it comes down to be the previous grid's footer.
void QELScrollViewFold::drawSwitchToPrevious(float progress, Point startOffset)
{
    reportSwitch(during(progress, 0, 0.7f));
    const float sunk = easeFirmly(during(progress, 0, 0.7f));

    ScrollView& grid = active();
    setFrameMinY(grid, frameHeight(grid) * sunk);
    grid.setContentOffset({0, HXKInterpolate(startOffset.y, 0, sunk)});

    m_divider->setFoldHeight(m_dividerHeight * (1 - sunk));
    setFrameMaxY(m_divider, yOfContent(0));
    const float previousEnd = yOfContent(0) - m_divider->foldHeight();

    ScrollView& previous = m_neighbour->scrollView();
    setFrameMaxY(previous, previousEnd);
    previous.setContentOffset({0, previous.maximumContentOffset().y});

    setFrameMaxY(m_inactiveBar, previousEnd);
    const float shrunk = during(progress, 0.6f, 1);
    const float strip = shrunk > 0 ? easeWithBezierCurveIn(1 - shrunk) : 0;
    if (shrunk > 0)
        m_inactiveBar->switchAnimation(strip);
    else
        m_inactiveBar->drawOpen();
    m_inactiveBar->label()->moveInBottom(easeWithBezierCurveIn(1 - strip));
    bringSubviewToFront(m_inactiveBar.get());
}

void QELScrollViewFold::reportSwitch(float progress)
{
    if (const auto delegate = m_delegate.lock())
        delegate->switchingFromIndex(*this, *m_activeIndex, *m_neighbourIndex, progress);
}

void QELScrollViewFold::swapActiveAndInactiveViews()
{
    m_inactiveBar->switchAnimation(0);
    std::swap(m_activeBar, m_inactiveBar);
    m_neighbour->scrollView().setFrame(bounds());
    makeActive(std::exchange(m_neighbour, nullptr), *std::exchange(m_neighbourIndex, std::nullopt));
    closeDivider();
    m_divider->reset();
}

} // namespace lumora
