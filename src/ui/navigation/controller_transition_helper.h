// Makes a screen's views tappable for the zoom push. They shrink a little under the finger, and a tap starts the push.
#pragma once

#include "platform/reactive/property.h"
#include "platform/ui/gesture_recognizer.h"
#include "platform/ui/view.h"
#include "ui/navigation/controller_push_info.h"

#include <set>

namespace lumora {

class QELControllerTransitionHelper final : public Object, public GestureRecognizerDelegate {
public:
    // Builds the request for a tapped view; nothing means that the view opens nothing.
    std::function<std::optional<QELControllerPushInfo>(View&)> pushInfo;
    std::function<std::optional<QELControllerPopInfo>()> popInfo;
    // Whether a push that was started here still runs.
    Property<bool> isTransitioning;

    // A second call for the same view does nothing.
    void manageView(View&);
    Signal<ViewPtr> tapSignal() const { return m_taps.signal(); }

    // These two are for managed views only. `onDone` follows the tap by a tenth of a second.
    void simulateTapInView(View&, Task onDone);
    void resetStateForView(View&);

    // At once when no push runs.
    void performWhenNotTransitioning(Task);

    bool gestureShouldReceiveTouch(GestureRecognizer&, const Touch&) override;
    bool gestureShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override { return true; }

private:
    bool manages(View&) const;
    void pressChanged(GestureRecognizer&);
    void tap(const ViewPtr&);
    void countPushes(int change);

    const Subject<ViewPtr> m_taps;
    std::set<std::weak_ptr<Object>, std::owner_less<>> m_managedViews;
    int m_numberOfActivePushHelpers = 0;
};

} // namespace lumora
