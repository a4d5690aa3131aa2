// The application object, which announces every change of whether the status strip is hidden.
#pragma once

#include "platform/ui/application.h"

namespace lumora {

// Posted when the strip comes back too.
inline constexpr Notification<> kApplicationDidHideStatusBarNotification{"ApplicationDidHideStatusBarNotification"};

class QELApplication final : public Application {
public:
    void setStatusBarHidden(bool, StatusBarAnimation = StatusBarAnimation::None) override;
    void setStatusBarStyle(StatusBarStyle, StatusBarAnimation = StatusBarAnimation::None) override;

private:
    // A change that is asked for from inside another is dropped.
    void checkForStatusBarChangeBeforeAndAfter(const Task& change);

    bool m_isCheckingStatusBarDisplayChange = false;
};

} // namespace lumora
