/*
 * Covers a window with a view that lies on its side when the interface's orientation does not suit
 * it. followOrientation sets the transform, bounds and centre afresh after a move between windows,
 * a change of the supported orientations or a finished rotation. Content slides in from below and
 * out again, and the way out also removes the view.
 */
#include "ui/media/window_view.h"

#include "platform/base/assert.h"
#include "platform/ui/application.h"
#include "platform/ui/rotation.h"
#include "platform/ui/view_animation.h"

namespace lumora {

namespace {

constexpr double kSlideSeconds = 0.4;

// An interrupted animation still runs the task, since the flag is ignored; an empty task is
// skipped.
AnimationCompletion running(Task task)
{
    return [task = std::move(task)](bool) {
        if (task)
            task();
    };
}

} // namespace

std::shared_ptr<HXWindowView> HXWindowView::addToKeyWindow()
{
    Window* window = Application::shared().keyWindow();
    LUMORA_ASSERT(window, "There is no key window");
    return window->add<HXWindowView>();
}

std::shared_ptr<HXWindowView> HXWindowView::firstActiveWindowViewPassingTest(
    const std::function<bool(HXWindowView&)>& test)
{
    for (const Window* window : Application::shared().windows()) {
        for (const ViewPtr& view : window->subviews()) {
            if (auto found = std::dynamic_pointer_cast<HXWindowView>(view); found && test(*found))
                return found;
        }
    }
    return nullptr;
}

void HXWindowView::setup()
{
    View::setup();
    setClipsToBounds(true);
    kInterfaceWillRotateNotification.signal() | subscribe(lifetime(), [this] { m_screenTurn.reset(); });
    kInterfaceDidRotateNotification.signal() | subscribe(lifetime(), [this] { followOrientation(); });
}

void HXWindowView::setSupportedInterfaceOrientations(OrientationMask orientations)
{
    m_supportedOrientations = orientations;
    followOrientation();
}

void HXWindowView::didMoveToWindow() { followOrientation(); }

// Upside down is never worth it on a desktop, so only the choice between landscape and portrait counts.
void HXWindowView::followOrientation()
{
    // The former hold is let go before a new decision, and also when the view has left its window.
    m_screenTurn.reset();
    if (!window())
        return;
    const OrientationMask sameShape
        = isLandscape(interfaceOrientation()) ? kLandscapeOrientations : kAllOrientations & ~kLandscapeOrientations;
    // In a window of 1200 by 800, a portrait-only view shares no flag with landscape: it gets
    // bounds of 800 by 1200, which the quarter turn makes cover the window. An empty mask leaves
    // the view upright.
    const bool isSideways = m_supportedOrientations && !m_supportedOrientations.testAnyFlags(sameShape);
    const Rect area = window()->bounds();
    setTransform(isSideways ? kQuarterTurn : Transform3D());
    setBounds(Rect::ofSize(isSideways ? Size{area.height, area.width} : area.size()));
    setCenter(area.center());
    if (isSideways)
        m_screenTurn.add(holdScreenSideways());
}

void HXWindowView::addSubviewAndFillBounds(const ViewPtr& view, Task onDone)
{
    // If the caller is inside an animation, the starting frame and the first layout must not join
    // it.
    withoutAnimation([&] {
        view->setFrame(bounds().offsetBy(0, bounds().height));
        view->setAutoresizing(Flexible::Size);
        addSubview(view);
        view->layoutIfNeeded();
    });
    animate(
        kSlideSeconds, [&] { view->setFrame(bounds()); }, running(std::move(onDone)));
}

void HXWindowView::slideDownSubviewsAndRemoveFromSuperview(Task onDone)
{
    const auto slide = [this] {
        for (const ViewPtr& view : subviews())
            view->setFrame(Rect::at({view->frame().x, bounds().height}, view->frame().size()));
    };
    // Starting from the current state lets this take over from a slide up that is still under way.
    // The strong pointer keeps the view alive after its window lets go, until the task has run.
    animate({.duration = kSlideSeconds, .beginsFromCurrentState = true}, slide,
        [self = strong(this), then = running(std::move(onDone))](bool finished) {
            self->removeFromSuperview();
            then(finished);
        });
}

} // namespace lumora
