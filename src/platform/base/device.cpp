/*
 * Keeps the device's kind, pixel density, scale and orientation in separate atomics that any
 * thread may read. The screen size and the default orientation are worked out from them on each
 * call, so a change of kind or orientation takes effect at once.
 */
#include "platform/base/device.h"

#include "platform/base/orientation.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace lumora {

namespace {

std::atomic<DeviceKind> currentKind = DeviceKind::Tablet;
std::atomic<float> currentDensity = 1;
// 0 means that no density has been set yet.
std::atomic<float> firstScale = 0;
constexpr InterfaceOrientation kDevicesOwn{};
std::atomic<InterfaceOrientation> chosenOrientation = kDevicesOwn;

} // namespace

DeviceKind Device::kind() { return currentKind; }

void Device::setKind(DeviceKind kind) { currentKind = kind; }

// A tablet with no chosen orientation lies on its side, so it reports 1024 x 768.
Size Device::screenSize()
{
    const Size upright = isTablet() ? Size{768, 1024} : Size{320, 568};
    return isLandscape(interfaceOrientation()) ? Size{upright.height, upright.width} : upright;
}

float Device::screenScale() { return std::max(1.f, firstScale.load()); }

float Device::pixelDensity() { return currentDensity; }

void Device::setPixelDensity(float density)
{
    currentDensity = density;
    // A density of 1.1 gives a scale of 1, 1.5 gives 2, and 4 is held at 3. The lower limit of 1
    // also keeps the result from looking unset.
    if (firstScale == 0)
        firstScale = std::clamp(std::ceil(density - 0.2f), 1.f, 3.f);
}

InterfaceOrientation interfaceOrientation()
{
    // Read once, so the value tested is the value returned even if another thread changes it
    // meanwhile.
    const InterfaceOrientation chosen = chosenOrientation;
    if (chosen != kDevicesOwn)
        return chosen;
    return isTablet() ? InterfaceOrientation::LandscapeLeft : InterfaceOrientation::Portrait;
}

void setInterfaceOrientation(InterfaceOrientation orientation) { chosenOrientation = orientation; }

} // namespace lumora
