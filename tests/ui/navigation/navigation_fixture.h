// The root controller in a window, with a root screen, on a manual clock.
#pragma once

#include "support/ui/ui_driver.h"
#include "ui/navigation/main_controller.h"

#include <gtest/gtest.h>

namespace lumora {

class NavigationTest : public testing::Test {
protected:
    NavigationTest() { main.setRootController(root); }
    ~NavigationTest() override
    {
        ui.wait(2);
        main.setRootController(nullptr);
    }

    void tapAndWait(const char* identifier)
    {
        const auto view = ui.find(identifier);
        ASSERT_TRUE(view) << identifier;
        ui.tap(*view);
        ui.wait(1);
    }

    ManualClock clock;
    UiDriver ui{clock};
    QELMainController& main = QELMainController::getInstance();
    const WindowPtr window = showInWindow(strong(&main));
    const ScreenPtr root = make<QELViewController>();
};

} // namespace lumora
