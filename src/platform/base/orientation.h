// Which way up the interface is. The app keeps its device's own orientation; platform/ui/rotation.h changes it.
#pragma once

#include <QFlags>

namespace lumora {

enum class InterfaceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 4, LandscapeLeft = 8 };

using OrientationMask = QFlags<InterfaceOrientation>;
constexpr OrientationMask operator|(InterfaceOrientation a, InterfaceOrientation b) { return OrientationMask(a) | b; }

inline constexpr OrientationMask kLandscapeOrientations
    = InterfaceOrientation::LandscapeLeft | InterfaceOrientation::LandscapeRight;
inline constexpr OrientationMask kAllOrientations
    = kLandscapeOrientations | InterfaceOrientation::Portrait | InterfaceOrientation::PortraitUpsideDown;

constexpr bool isLandscape(InterfaceOrientation orientation) { return kLandscapeOrientations.testFlag(orientation); }

// Landscape on the tablet and portrait on the phone, unless set. Device::screenSize() follows it. Safe on any thread.
InterfaceOrientation interfaceOrientation();
// Only for before anything is laid out.
void setInterfaceOrientation(InterfaceOrientation);

} // namespace lumora
