/*
 * Moves a scroll view's offset on each update of a progress animation, and keeps the running
 * animation of each view in one map. Both public ways to scroll end in startScroll() and differ
 * only in how they measure progress, by time or by counted updates. Starting a scroll cancels the
 * view's previous one, whose completion runs before the new animation is registered.
 */
#include "kits/animation/scroll_animation.h"

#include "platform/base/assert.h"
#include "platform/base/never_destroyed.h"
#include "platform/ui/scrolling/scroll_view.h"

#include <limits>
#include <map>

namespace lumora {

namespace {

// Weak keys cannot be mistaken for a later view at the same address.
using RunningScrolls = std::map<std::weak_ptr<const Object>, HXSAnimationPtr, std::owner_less<>>;

RunningScrolls& runningScrolls() { return neverDestroyed<RunningScrolls>(); }

// The scroll is over when `progressOf` reaches 1.
void startScroll(ScrollView& scrollView, Point to, TimingFunction timing, double duration,
    std::function<double(const HXSAnimation&)> progressOf, HXSScrollCompletion completion)
{
    // Read before the cancel, because the cancelled scroll's completion may move the view.
    const Point from = scrollView.contentOffset();
    hxs_cancelAnyOffsetAnimation(scrollView);

    const auto weakView = weak(&scrollView);
    // Shared, because the two lambdas hold copies of their captures and must see the same flag.
    const auto hasArrived = std::make_shared<bool>(false);
    const auto onUpdate = [=](HXSAnimation& animation) {
        // A scroll that the completion above started has been displaced by this one, and finds that out here.
        const auto view = weakView.lock();
        if (!view || view->isTracking() || hxs_contentOffsetAnimation(*view).get() != &animation) {
            animation.cancel();
            return;
        }
        const double progress = progressOf(animation);
        const auto eased = float(timing(progress));
        // At the end the target is set as it is, free of the rounding of an interpolation.
        view->setContentOffset(eased == 1 ? to : HXKPointInterpolate(from, to, eased));
        *hasArrived = progress >= 1;
        // Arrival ends the animation by cancelling it too, so its state alone cannot tell success
        // from interruption. The flag does.
        if (*hasArrived)
            animation.cancel();
    };
    const auto onDone = [=](bool) {
        // Keys are compared by owner, so the entry is found even after the view is gone.
        const auto entry = runningScrolls().find(weakView);
        // The entry may already belong to a newer scroll that displaced this one. That one is not
        // cancelled, and must stay. Erasing comes before the completion, so that a scroll started
        // there keeps its own entry.
        if (entry != runningScrolls().end() && entry->second->state() == HXSAnimationState::Cancelled)
            runningScrolls().erase(entry);
        if (completion)
            completion(!*hasArrived);
    };
    runningScrolls()[weakView] = HXSAnimation::after(0, duration, {}, onUpdate, onDone);
}

} // namespace

void hxs_setContentOffset(
    ScrollView& view, Point offset, TimingFunction timing, double duration, HXSScrollCompletion completion)
{
    startScroll(view, offset, std::move(timing), duration, &HXSAnimation::progress, std::move(completion));
}

void hxs_setContentOffsetWithNumberOfUpdates(
    ScrollView& view, Point offset, TimingFunction timing, unsigned numberOfUpdates, HXSScrollCompletion completion)
{
    LUMORA_ASSERT_PARAMETER(numberOfUpdates >= 1);
    const auto count = unsigned(float(numberOfUpdates) * HXSAnimationDragHelper::coefficient());
    // The duration is practically endless, so that only the count ends the scroll. With a count of
    // 30, 15 updates are a progress of 0.5.
    startScroll(
        view, offset, std::move(timing), std::numeric_limits<float>::max(),
        [count](const HXSAnimation& animation) { return double(animation.numberOfUpdates()) / count; },
        std::move(completion));
}

void hxs_cancelAnyOffsetAnimation(const ScrollView& view)
{
    if (const HXSAnimationPtr animation = hxs_contentOffsetAnimation(view))
        animation->cancel();
}

HXSAnimationPtr hxs_contentOffsetAnimation(const ScrollView& view)
{
    const auto entry = runningScrolls().find(view.weak_from_this());
    return entry == runningScrolls().end() ? nullptr : entry->second;
}

} // namespace lumora
