// The app's life cycle, for code that has no business with views. The application object posts it, on the main thread.
#pragma once

#include "platform/base/geometry.h"
#include "platform/reactive/notification.h"
#include "platform/reactive/property.h"

namespace lumora {

enum class ApplicationState { Active = 0, Inactive = 1, Background = 2 };

// Active until the application object says otherwise. It changes before the matching "did" notification is posted.
Property<ApplicationState>& applicationState();

inline constexpr Notification<> kApplicationDidBecomeActiveNotification{"ApplicationDidBecomeActive"};
inline constexpr Notification<> kApplicationWillResignActiveNotification{"ApplicationWillResignActive"};
inline constexpr Notification<> kApplicationDidEnterBackgroundNotification{"ApplicationDidEnterBackground"};
inline constexpr Notification<> kApplicationWillEnterForegroundNotification{"ApplicationWillEnterForeground"};
// The last chance to save. Observers finish their writing before they return.
inline constexpr Notification<> kApplicationWillTerminateNotification{"ApplicationWillTerminate"};
inline constexpr Notification<> kMemoryWarningNotification{"MemoryWarning"};
// Device::pixelDensity() has a new value. The main window posts it.
inline constexpr Notification<> kPixelDensityDidChangeNotification{"PixelDensityDidChange"};

// Typing begins or ends in a field. The frame is what an on-screen keyboard covers: nothing, with a real keyboard.
struct KeyboardChange {
    Rect frame;
    double animationDuration = 0;
};

inline constexpr Notification<KeyboardChange> kKeyboardWillShowNotification{"KeyboardWillShow"};
inline constexpr Notification<KeyboardChange> kKeyboardDidShowNotification{"KeyboardDidShow"};
inline constexpr Notification<KeyboardChange> kKeyboardWillHideNotification{"KeyboardWillHide"};
inline constexpr Notification<KeyboardChange> kKeyboardDidHideNotification{"KeyboardDidHide"};

} // namespace lumora
