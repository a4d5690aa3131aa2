/*
 * Turns a press on a managed view into a springy shrink, and its release into a tap that asks
 * pushInfo for a request and hands it to the push helper. A counter rises with each push handed
 * back and falls when that push completes or fails; isTransitioning follows it. A view has to go
 * through manageView before a simulated tap or a reset.
 */
#include "ui/navigation/controller_transition_helper.h"

#include "kits/animation/kivo.h"
#include "platform/base/assert.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/control.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/components/gesture_recognizers.h"
#include "ui/navigation/controller_push_helper.h"

namespace lumora {

namespace {

// A pressed view loses 20 points of its width, but no more than 5 %.
Signal<Unit> animatePress(View& view, bool isPressed)
{
    // Up to a width of 400 the 5 % limit decides: 300 gives 280 / 300 = 0.93, so 0.95 is used. At
    // 800 it is 780 / 800 = 0.975.
    const float width = view.bounds().width;
    const float scale = isPressed ? std::max(0.95f, (width - 20) / width) : 1;
    Signal<Unit> end;
    kivo_springAnimation(view, "scale", KIVOViewTransformProperty(), [&](KIVOSpringAnimation& spring, bool isNew) {
        spring.setTension(isPressed ? 4440 : 448);
        spring.setFriction(isPressed ? 128 : 18);
        spring.setToValue(Transform3D::scale(scale, scale));
        end = spring.endSignal() | take(1);
        // The spring stops just short of its target, which would leave the text blurred.
        if (isNew)
            end | subscribe(view.lifetime(), [&view, &spring] {
                view.setTransform(spring.toValue()->as<Transform3D>());
            });
    });
    return end;
}

} // namespace

bool QELControllerTransitionHelper::manages(View& view) const { return m_managedViews.contains(view.weak_from_this()); }

void QELControllerTransitionHelper::manageView(View& view)
{
    if (manages(view))
        return;
    // The set is ordered by ownership, so expired entries keep their place and can be swept out
    // here.
    std::erase_if(m_managedViews, [](const auto& managed) { return managed.expired(); });
    m_managedViews.insert(view.weak_from_this());

    const auto press = make<QELLongPressGestureRecognizer>();
    press->setDelegate(weak(this));
    press->addAction(view.lifetime(), guarded(this, [this, recognizer = press.get()] { pressChanged(*recognizer); }));
    view.addGestureRecognizer(press);
}

// A button inside the view, such as the one that reloads a cover's picture, keeps its touches.
bool QELControllerTransitionHelper::gestureShouldReceiveTouch(GestureRecognizer& press, const Touch& touch)
{
    const auto control = std::dynamic_pointer_cast<Control>(touch.view.lock());
    return !control || control.get() == press.view();
}

void QELControllerTransitionHelper::pressChanged(GestureRecognizer& press)
{
    const ViewPtr view = strong(press.view());
    if (!view)
        return;
    animatePress(*view, press.state() == GestureState::Began || press.state() == GestureState::Changed);
    // A cancelled press only springs back. The tap waits for a later turn of the main queue, and
    // holding the view keeps it alive until then.
    if (press.state() == GestureState::Ended)
        mainQueue().async(guarded(this, [this, view] { tap(view); }));
}

void QELControllerTransitionHelper::tap(const ViewPtr& view)
{
    m_taps.next(view);
    auto info = pushInfo ? pushInfo(*view) : std::nullopt;
    if (!info || !info->controller)
        return;
    if (const auto push = QELControllerPushHelper::push(std::move(*info), view)) {
        countPushes(1);
        // Two taps may get the same running push and count it twice, but each count has its own
        // subscription to take it off. A cancel ends in an error, which counts as an end too.
        push->doneSignal() | ignoreErrors() | subscribe(lifetime(), nullptr, nullptr, [this] { countPushes(-1); });
    }
}

void QELControllerTransitionHelper::countPushes(int change)
{
    m_numberOfActivePushHelpers += change;
    isTransitioning.set(m_numberOfActivePushHelpers != 0);
}

void QELControllerTransitionHelper::simulateTapInView(View& view, Task onDone)
{
    LUMORA_ASSERT_PARAMETER(manages(view));
    animatePress(view, true) | subscribe(lifetime(), [this, pressed = weak(&view), onDone] {
        mainQueue().after(0.1, onDone);
        if (const ViewPtr tapped = pressed.lock())
            tap(tapped);
    });
}

void QELControllerTransitionHelper::resetStateForView(View& view)
{
    LUMORA_ASSERT_PARAMETER(manages(view));
    // A running spring would overwrite the transform set below.
    removeKivoSpringAndCoreAnimations(view);
    view.setTransform({});
}

void QELControllerTransitionHelper::performWhenNotTransitioning(Task work)
{
    // take(1) keeps the work from running again after later pushes.
    isTransitioning.signal() | filter(std::logical_not()) | take(1) | subscribe(lifetime(), std::move(work));
}

} // namespace lumora
