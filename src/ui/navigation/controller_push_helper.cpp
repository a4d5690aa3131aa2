/*
 * Grows a tapped view into the full screen of a controller, and shrinks it back when the push is
 * cancelled. A registry finds or makes the helper for the view, and prepare builds a container in
 * the sandbox from the view, a progress bar and the shrunk screen. The helper then waits on the
 * ready signal: completion leads to goFullscreen, an error or a tap to cancel. Both go through
 * setState, which starts the fades and springs and runs a closing task once the springs rest;
 * tearDown then restores the views and drops the helper.
 */
#include "ui/navigation/controller_push_helper.h"

#include "kits/animation/kivo.h"
#include "kits/animation/spring_engine.h"
#include "kits/geometry/accessors.h"
#include "platform/base/never_destroyed.h"
#include "platform/reactive/operators.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "ui/components/extensions/view_extensions.h"
#include "ui/components/indicators/progress_view.h"
#include "ui/components/sandbox_view.h"
#include "ui/navigation/main_controller.h"

#include <map>

namespace lumora {

namespace {

constexpr double kLongestWait = 4.5;
constexpr float kLastCancellableAlpha = 0.9f;

// Each push is kept here, under its tapped view, until it is done.
struct Registry : std::map<const View*, std::shared_ptr<QELControllerPushHelper>> {};

struct Fade {
    float value;
    double duration;
};

float ease(float time) { return TimingCurve::standard().valueAt(time); }

float easeInCubic(float time) { return time * time * time; }

void fade(Object& object, const char* key, const KIVOProperty& property, KIVOValue to, double duration,
    float (*curve)(float) = ease)
{
    kivo_basicAnimation(object, key, property, [&](KIVOBasicAnimation& animation, bool) {
        animation.setToValue(to);
        animation.setDuration(duration);
        animation.setAnimationCurve(curve);
    });
}

void fadeAlpha(View& view, Fade to, float (*curve)(float) = ease)
{
    fade(view, "alpha", KIVOViewAlphaProperty(), to.value, to.duration, curve);
}

// The result completes when the spring has come to rest.
Signal<Unit> springTo(Layer& layer, const char* key, const KIVOProperty& property, Point to)
{
    Signal<Unit> end;
    kivo_springAnimation(layer, key, property, [&](KIVOSpringAnimation& spring, bool) {
        spring.setTension(600);
        spring.setFriction(50);
        spring.setToValue(to);
        end = spring.endSignal() | take(1);
    });
    return end;
}

} // namespace

std::shared_ptr<QELControllerPushHelper> QELControllerPushHelper::push(QELControllerPushInfo info, const ViewPtr& view)
{
    auto& registry = neverDestroyed<Registry>();
    // contains comes first because operator[] would leave a null entry, which the check below
    // would follow.
    auto helper = registry.contains(view.get()) ? registry[view.get()] : nullptr;
    // While a push is under way, this starts nothing and returns the view's own helper, or null if
    // it has none.
    if (std::any_of(registry.begin(), registry.end(), [](const auto& entry) { return entry.second->isPushing(); }))
        return helper;

    // A helper still on its way home is used again, with the info it was made with, so the view
    // turns round in mid-flight.
    if (!helper) {
        helper = registry[view.get()] = make<QELControllerPushHelper>(std::move(info), view);
        helper->prepare();
    }
    helper->push();
    return helper;
}

// The snapshot reads the member, because the parameter has been moved from by then.
QELControllerPushHelper::QELControllerPushHelper(QELControllerPushInfo info, ViewPtr tappedView)
    : m_info(std::move(info))
    , m_tappedView(std::move(tappedView))
    , m_base(*m_tappedView)
{
}

// A width of 150 in a sandbox of 600 gives 0.25. The screen is shrunk by this and the container
// grows by its inverse, 4, so the screen ends at full size.
float QELControllerPushHelper::aspectRatio() const { return m_base.bounds.width / boundsWidth(m_sandbox); }

void QELControllerPushHelper::prepare()
{
    m_sandbox = QELMainController::getInstance().sandboxViewForTransition();
    const auto tap = make<TapGestureRecognizer>();
    tap->addAction(lifetime(), [this] { cancel(); });
    m_sandbox->addGestureRecognizer(tap);

    // The constructor has recorded the transform, which goes to the container below. The tapped
    // view must lose its own, or it would apply twice.
    removeKivoSpringAndCoreAnimations(*m_tappedView);
    m_tappedView->setTransform({});
    m_container = m_sandbox->add<View>(Rect::around(homePosition(), m_base.bounds.size()));
    m_container->setTransform(m_base.transform);

    Layer& layer = *m_container->layer();
    QPainterPath outline;
    outline.addRect(layer.bounds().toQt());
    layer.setShadowPath(outline);
    layer.setShadowColor(Color::black());
    layer.setShadowOpacity(0);
    layer.setShadowRadius(5);
    layer.setShadowOffset({0, 1});

    m_progressView = m_container->add<QELProgressView>(Rect{0, boundsHeight(m_container), boundsWidth(m_container), 5});
    m_tappedView->setFrame(m_container->bounds());
    m_container->addSubview(m_tappedView);

    // The new screen is laid out once, at its full size, and lies shrunk and invisible over the tapped view.
    const ViewPtr& screenView = m_info.controller->view();
    screenView->setTransform({});
    screenView->setFrame(m_sandbox->bounds());
    // A screen of 600 by 800 at 0.25 has its centre moved from (300, 400) to (75, 100), so its top
    // left corner meets the container's.
    screenView->setTransform(Transform3D::scale(aspectRatio(), aspectRatio()));
    screenView->setCenter(boundsCenter(screenView) * aspectRatio());
    screenView->setAlpha(0);
    m_container->addSubview(screenView);
}

// The middle of where the tapped view lies at rest, in the sandbox. Its superview may have scrolled since the tap.
Point QELControllerPushHelper::homePosition() const
{
    // The centre is where the anchor point lies: with anchor (0, 0) and bounds of 100 by 60, the
    // middle is (50, 30) further on.
    const Point fromAnchor{
        (0.5f - m_base.anchorPoint.x) * m_base.bounds.width, (0.5f - m_base.anchorPoint.y) * m_base.bounds.height};
    return m_sandbox->convertPointFrom(m_base.center + fromAnchor, m_base.superview.get());
}

void QELControllerPushHelper::push()
{
    setState(State::Pushing);
    m_wait.reset();
    // The time limit completes the wait instead of failing it, so after 4.5 seconds the screen
    // opens, ready or not.
    const auto timeLimit = m_info.allowTimeout ? interval(kLongestWait) : Signal<Unit>::never();
    const auto ready = m_info.cancelsOnError ? m_info.readySignal : m_info.readySignal | ignoreErrors();
    ready | takeUntil(timeLimit) | deliverOn(mainQueue())
        | subscribe(
            m_wait, [this](float progress) { updateProgress(progress); }, [this](const Error&) { cancel(); },
            [this] { goFullscreen(); });
}

void QELControllerPushHelper::updateProgress(float progress)
{
    kivo_springAnimation(
        *m_progressView, "progress", QELProgressPropertyBlock(), [&](KIVOSpringAnimation& spring, bool) {
            spring.setTension(1500);
            spring.setFriction(40);
            spring.setToValue(progress);
        });
}

void QELControllerPushHelper::goFullscreen()
{
    // The returned task is held until the flight ends, when finishStackEntry calls it with true; a
    // cancel calls it with false.
    m_addControllerToControllerStack = QELMainController::getInstance().addViewController(m_info.controller);
    setState(State::FullScreen, [this] {
        finishStackEntry(true);
        tearDown();
        m_done.complete();
    });
}

void QELControllerPushHelper::cancel()
{
    // A screen that is nearly opaque can no longer be called back, and a second cancel has no
    // effect.
    if (isCancelling() || m_info.controller->view()->alpha() >= kLastCancellableAlpha)
        return;
    // A late ready signal or time limit must not open the screen now.
    m_wait.reset();
    updateProgress(0);
    finishStackEntry(false);
    setState(State::Cancelled, [this] {
        tearDown();
        m_done.error({"QELControllerPushErrorDomain", 0, "The push was cancelled"});
        if (m_info.onCancel)
            m_info.onCancel();
    });
}

void QELControllerPushHelper::finishStackEntry(bool didPush)
{
    if (const auto completion = std::exchange(m_addControllerToControllerStack, nullptr))
        completion(didPush);
}

void QELControllerPushHelper::setState(State state, Task onSuccess)
{
    m_state = state;
    m_tappedView->setUserInteractionEnabled(isCancelling());
    m_container->setUserInteractionEnabled(isCancelling());
    m_sandbox->setMode(isCancelling() ? QELSandboxView::Mode::SubviewsOnly : QELSandboxView::Mode::CatchAll);
    fadeParts();

    // Dropping the old flight also drops its closing task: a cancel in mid-flight keeps the
    // full-screen ending from running, and a new push keeps that of the cancel from running.
    m_flight.reset();
    moveContainer() | deliverOn(mainQueue())
        | subscribe(m_flight, nullptr, nullptr, onSuccess ? guarded(this, std::move(onSuccess)) : Task());
}

Signal<Unit> QELControllerPushHelper::moveContainer()
{
    // A container of odd size would otherwise land between points.
    const Point toWholePoints{
        std::fmod(boundsWidth(m_container), 2.f) / 2, std::fmod(boundsHeight(m_container), 2.f) / 2};
    Point position = m_state == State::Cancelled ? homePosition() : boundsCenter(m_sandbox) + toWholePoints;
    float scale = 1;
    if (m_state == State::FullScreen) {
        scale = 1 / aspectRatio();
        // The container's top, not its middle, must meet the sandbox's: 100 high at scale 4, it is
        // centred at 200 and reaches from 0 to 400.
        position.y = boundsHeightHalf(m_container) * scale + toWholePoints.y;
    }
    Layer& layer = *m_container->layer();
    return merge(springTo(layer, "scale", layerScaleXYProperty(), {scale, scale}),
        springTo(layer, "position", KIVOLayerPositionProperty(), position));
}

void QELControllerPushHelper::fadeParts()
{
    const auto pick = [this](Fade cancelled, Fade pushing, Fade fullScreen) {
        return m_state == State::Cancelled ? cancelled : m_state == State::Pushing ? pushing : fullScreen;
    };
    const Fade backdrop = pick({0, 0.5}, {0.4f, 1}, {0.4f, 1});
    fade(*m_sandbox, "backdrop", KIVOViewBackgroundColorProperty(), Color::gray(0, backdrop.value), backdrop.duration);
    const Fade shadow = pick({0, 0.05}, {0.2f, 0.3}, {0.2f, 0.3});
    fade(*m_container->layer(), "shadowOpacity", KIVOLayerShadowOpacityProperty(), shadow.value, shadow.duration);
    fadeAlpha(*m_info.controller->view(), pick({0, 0.05}, {0, 0.05}, {1, 0.3}));
    fadeAlpha(*m_progressView, pick({0, 0.5}, {1, 0.3}, {0, 0.1}));
    // The cubic curve holds the tapped view back while the screen appears over it: halfway
    // through, 0.5 cubed, or 0.125, of the fade is done.
    fadeAlpha(*m_tappedView, pick({1, 0.15}, {1, 0.15}, {0, 0.3}), easeInCubic);
}

void QELControllerPushHelper::tearDown()
{
    // A running animation would write over the values restored below.
    for (const ViewPtr& view : {m_container, m_tappedView, ViewPtr(m_progressView)})
        removeKivoSpringAndCoreAnimations(*view);
    m_base.applyOnView(*m_tappedView);
    m_tappedView->setTransform({});

    // The screen may be shown in another way later. If another push has taken its view over, that one finishes it.
    const ViewPtr& screenView = m_info.controller->view();
    const bool wasLeftHere = screenView->superview() == m_container.get();
    if (wasLeftHere) {
        screenView->removeFromSuperview();
        screenView->setTransform({});
    }
    if (wasLeftHere || m_state == State::FullScreen) {
        kivo_removeAnimationForKey(*screenView, "alpha");
        screenView->setAlpha(1);
    }

    m_sandbox->terminate();
    // With the entry gone, the next push from this view makes a new helper and a new snapshot.
    neverDestroyed<Registry>().erase(m_tappedView.get());
}

} // namespace lumora
