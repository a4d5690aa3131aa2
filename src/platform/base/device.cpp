#include "platform/base/device.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace lumora {

namespace {

std::atomic<DeviceKind> currentKind = DeviceKind::Tablet;
std::atomic<float> currentDensity = 1;
std::atomic<float> firstScale = 0;

} // namespace

DeviceKind Device::kind() { return currentKind; }

void Device::setKind(DeviceKind kind) { currentKind = kind; }

Size Device::screenSize() { return isTablet() ? Size{1024, 768} : Size{320, 568}; }

float Device::screenScale() { return std::max(1.f, firstScale.load()); }

float Device::pixelDensity() { return currentDensity; }

void Device::setPixelDensity(float density)
{
    currentDensity = density;
    if (firstScale == 0)
        firstScale = std::clamp(std::ceil(density - 0.2f), 1.f, 3.f);
}

} // namespace lumora
