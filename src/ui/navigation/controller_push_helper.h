// The zoom push: the tapped view flies to the middle while the new screen gets ready, then grows into that screen.
// A tap anywhere before the screen has faded in sends it back.
#pragma once

#include "ui/components/view_position_description.h"
#include "ui/navigation/controller_push_info.h"

namespace lumora {

class QELProgressView;
class QELSandboxView;

class QELControllerPushHelper final : public Object {
public:
    enum class State { Cancelled = 0, Pushing = 1, FullScreen = 2 };

    // While another push runs, this starts nothing and answers the view's own push, if it has one.
    // A view that is still flying back resumes with its first request.
    static std::shared_ptr<QELControllerPushHelper> push(QELControllerPushInfo, const ViewPtr& fromView);

    QELControllerPushHelper(QELControllerPushInfo, ViewPtr tappedView);

    bool isPushing() const { return m_state != State::Cancelled; }
    bool isCancelling() const { return m_state == State::Cancelled; }
    void cancel();
    // Completes once the screen is shown, and fails once a cancel has finished.
    Signal<Unit> doneSignal() const { return m_done.signal(); }

private:
    void push();
    void prepare();
    void updateProgress(float);
    void goFullscreen();
    void setState(State, Task onSuccess = {});
    Signal<Unit> moveContainer();
    void fadeParts();
    void finishStackEntry(bool didPush);
    void tearDown();
    float aspectRatio() const;
    Point homePosition() const;

    const QELControllerPushInfo m_info;
    const ViewPtr m_tappedView;
    const QELViewPositionDescription m_base;
    const Subject<> m_done;
    State m_state = State::Cancelled;
    std::shared_ptr<QELSandboxView> m_sandbox;
    ViewPtr m_container;
    std::shared_ptr<QELProgressView> m_progressView;
    std::function<void(bool)> m_addControllerToControllerStack;
    Lifetime m_wait;
    Lifetime m_flight;
};

} // namespace lumora
