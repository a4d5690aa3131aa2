/*
 * Keeps one process-wide copy of the keyboard's state, updates it when the keyboard is about to
 * show or hide, and posts notifications after storing the new values. Until startObserving() has
 * run, values() returns the defaults.
 */
#include "core/foundation/keyboard_info.h"

#include "platform/base/clock.h"

namespace lumora {

namespace {

HXKeyboardInfoValues keptValues;

void keyboardWillChangeFrame(const KeyboardChange& change)
{
    keptValues.frameEnd = change.frame;
    keptValues.animationDuration = change.animationDuration;
    keptValues.changeTime = Clock::now();
    HXKeyboardInfoValueChangedNofitication.post();
    HXKeyboardInfoValueFrameChangedNofitication.post();
}

// Showing and hiding are the only times that the frame changes.
void observe(const Notification<KeyboardChange>& notification, bool becomesVisible)
{
    notification.signal() | subscribeDetached([becomesVisible](const KeyboardChange& change) {
        // The visible flag still has its old value while the frame notifications are posted. It is
        // set next, and the general notification is then posted again.
        keyboardWillChangeFrame(change);
        keptValues.visible = becomesVisible;
        HXKeyboardInfoValueVisibleStateChangedNofitication.post();
        HXKeyboardInfoValueChangedNofitication.post();
    });
}

} // namespace

void HXKeyboardInfo::startObserving()
{
    static bool isObserving = false;
    if (std::exchange(isObserving, true))
        return;
    observe(kKeyboardWillShowNotification, true);
    observe(kKeyboardWillHideNotification, false);
}

HXKeyboardInfoValues HXKeyboardInfo::values() { return keptValues; }

} // namespace lumora
