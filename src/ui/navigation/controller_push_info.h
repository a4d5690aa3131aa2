// A request to open a screen out of a tapped view.
#pragma once

#include "platform/reactive/subject.h"

namespace lumora {

class QELViewController;
class View;

struct QELControllerPushInfo {
    std::shared_ptr<QELViewController> controller;
    // Its values are the progress, from 0 to 1. Its end, even by an error, lets the screen go full screen.
    Signal<float> readySignal;
    Task onCancel;
    // Whether to stop waiting after 4.5 seconds.
    bool allowTimeout = true;
    // For a screen that has nothing to show after an error: the push is then cancelled instead.
    bool cancelsOnError = false;
    bool controllerIsTranslucent = false;
    Subject<> layoutInvalidatedSubject;

    void layoutForViewInvalidated() const { layoutInvalidatedSubject.next(); }
    Signal<Unit> layoutInvalidatedSignal() const { return layoutInvalidatedSubject.signal(); }
};

// The view that a screen would return to.
struct QELControllerPopInfo {
    std::shared_ptr<View> view;
};

} // namespace lumora
