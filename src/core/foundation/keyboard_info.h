// The last known state of the keyboard, for the whole process. For the main thread.
#pragma once

#include "platform/reactive/app_events.h"

namespace lumora {

// They carry nothing; observers read HXKeyboardInfo::values().
inline constexpr Notification<> HXKeyboardInfoValueChangedNofitication{"HXKeyboardInfoValueChangedNofitication"};
inline constexpr Notification<> HXKeyboardInfoValueVisibleStateChangedNofitication{
    "HXKeyboardInfoValueVisibleStateChangedNofitication"};
inline constexpr Notification<> HXKeyboardInfoValueFrameChangedNofitication{
    "HXKeyboardInfoValueFrameChangedNofitication"};

struct HXKeyboardInfoValues {
    bool visible = false;
    // The last change of frame: how long it takes, when it began (see Clock::now()), and where on the screen it ends.
    double animationDuration = 0;
    double changeTime = 0;
    Rect frameEnd;
};

struct HXKeyboardInfo {
    // Later calls do nothing.
    static void startObserving();
    static HXKeyboardInfoValues values();

    // What a view needs to animate along with a change: the same change, with its frame in the view's coordinates.
    template<class View>
    static KeyboardChange parseKeyboardNotification(KeyboardChange change, const View& view)
    {
        change.frame = view.convertRectFrom(change.frame, nullptr);
        return change;
    }
};

} // namespace lumora
