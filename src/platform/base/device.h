// The device that the app lays itself out for. The window only scales this screen.
#pragma once

#include "platform/base/geometry.h"

#include <QString>

namespace lumora {

enum class DeviceKind { Tablet, Phone };

// Safe on any thread.
class Device {
public:
    static DeviceKind kind();
    // Before anything is laid out. The default is the tablet.
    static void setKind(DeviceKind kind);

    // 1024 x 768 or 320 x 568, the status strip included.
    static Size screenSize();

    // The screen's nominal pixels per point, a whole number. It picks picture sizes and is reported to servers.
    static float screenScale();
    // The real pixels per point, which follows the window's size. Text and drawings are rendered at it.
    static float pixelDensity();
    // The window sets the density. The scale follows its first value only, so stored pictures keep their names.
    static void setPixelDensity(float density);

    static QString systemVersion() { return "8.0"; }
    static QString model() { return kind() == DeviceKind::Tablet ? "Tablet" : "Phone"; }
};

inline bool isTablet() { return Device::kind() == DeviceKind::Tablet; }

} // namespace lumora
