// Turning the device. The desktop window changes its shape to match. Main thread only.
#pragma once

#include "platform/base/orientation.h"
#include "platform/base/transform.h"
#include "platform/reactive/notification.h"

namespace lumora {

// Before the windows get their new size, and after they have been laid out in it. Both carry the new orientation.
inline constexpr Notification<InterfaceOrientation> kInterfaceWillRotateNotification{"InterfaceWillRotate"};
inline constexpr Notification<InterfaceOrientation> kInterfaceDidRotateNotification{"InterfaceDidRotate"};
// The main screen's width and height have changed places.
inline constexpr Notification<> kScreenDidTurnNotification{"ScreenDidTurn"};

// Lays the windows out for another orientation.
void rotateInterface(InterfaceOrientation);

// Nobody tips a monitor over for a film. Until the result is disposed, the screen is shown as if the device were held
// on its side: the interface keeps its layout, and a view with the transform kQuarterTurn stands upright.
[[nodiscard]] Disposable holdScreenSideways();
bool isScreenHeldSideways();

// Clockwise, and exact, so that pixels stay on pixels.
inline constexpr Transform3D kQuarterTurn{.m11 = 0, .m12 = 1, .m21 = -1, .m22 = 0};

} // namespace lumora
