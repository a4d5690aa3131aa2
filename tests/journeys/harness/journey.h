// The whole app in the test's process: a real window, a newsstand of its own, real time and real input.
//
//     using ReadingJourney = Journey;                      // TEST_F(ReadingJourney, ...) runs on the tablet.
//     LUMORA_JOURNEY_ON_BOTH_DEVICES(MenuJourney);         // TEST_P(MenuJourney, ...) runs on tablet and phone.
//
//     TEST_P(MenuJourney, OpensTheSettings)
//     {
//         launchToFirstScreen();
//         chooseMenuItem("Innstillinger");
//         tapView("cellular");
//         waitFor("the switch", [] { return QELURLSessionManager::useCellularDataForDownload(); });
//     }
//
// A step that fails throws, which ends the journey with the step's name and the views that were on the screen. With
// LUMORA_SCREENSHOTS set to a folder, that and every screenshot() is saved there.
//
// A process launches the app once. For a relaunch, let startProgram() make the earlier runs and launch() the last.
#pragma once

#include "app/desktop_app.h"
#include "journeys/harness/app_process.h"
#include "newsstand/newsstand.h"
#include "platform/base/device.h"
#include "platform/net/url_request.h"
#include "support/desktop/desktop_driver.h"
#include "support/log_capture.h"
#include "ui/navigation/main_controller.h"

#include <gtest/gtest.h>

namespace lumora {

class SingleInstance;

class Journey : public testing::Test {
protected:
    // The newsstand is up, and can be changed or stopped before the app first hears from it.
    explicit Journey(DeviceKind = DeviceKind::Tablet, NewsstandOptions = {});
    ~Journey() override;

    // Opens the window and launches the app, which then shows its splash.
    void launch();
    // The same, until the first screen is up and the splash has gone.
    void launchToFirstScreen();
    void waitForFirstScreen();
    // The real program for the same server, device and home folder. It has to have ended before launch().
    std::unique_ptr<AppProcess> startProgram(const QStringList& moreArguments = {});

    // These two exist from launch() on.
    DesktopDriver& ui() { return *m_ui; }
    DesktopApp& app() { return *m_app; }
    static QELMainController& root() { return QELMainController::getInstance(); }

    // As `lumora open`, `push` and `event` do it, through the app's socket. They return once the app has the command.
    void open(const QString& url) { send(OpenCommand{url}); }
    void push(const QJsonObject& payload) { send(PushCommand{payload}); }
    void pushCommand(const QString& command);
    void event(SystemEvent event) { send(EventCommand{event}); }

    // Returns what the condition gave, once that is true or not null.
    template<typename Condition>
    auto waitFor(const QString& what, Condition condition)
    {
        decltype(condition()) result{};
        require(ui().waitFor([&] { return bool(result = condition()); }), what);
        return result;
    }
    // The topmost screen, once it is of that class.
    template<typename Screen>
    std::shared_ptr<Screen> waitForScreen()
    {
        return waitFor(QString("the screen ") + typeid(Screen).name(),
            [] { return std::dynamic_pointer_cast<Screen>(root().topVisibleController()); });
    }
    ViewPtr waitForText(const QString&);
    void waitForLog(const QString& text);

    // Waits until `find` gives a view that stands still and that a touch would reach, and returns it.
    ViewPtr waitUntilTouchable(const QString& what, const std::function<ViewPtr()>& find);
    void tapWhenTouchable(const QString& what, const std::function<ViewPtr()>& find);
    void tapView(const QString& identifier);
    void tapText(const QString&);
    // The top screen's menu, back or close button.
    void tapLeftBarButton();
    // Opens the side menu from the root screen, scrolls to the row and taps it. Returns once the menu has closed.
    void chooseMenuItem(const QString& title);

    void screenshot(const QString& name);

    Newsstand newsstand;
    // Everything that the app logs, and what of it is a warning or an error.
    const LogCapture log;
    const LogCapture warnings{LogLevel::Warning};
    // What the app has handed to the desktop, which gets none of it.
    QList<QUrl> externalUrls;

private:
    void send(const AppCommand&);
    void require(bool holds, const QString& what);

    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<DesktopDriver> m_ui;
    std::unique_ptr<DesktopApp> m_app;
};

class JourneyOnDevice : public testing::WithParamInterface<DeviceKind>, public Journey {
protected:
    explicit JourneyOnDevice(NewsstandOptions options = {})
        : Journey(GetParam(), std::move(options))
    {
    }
};

// For a fixture of one's own that derives from JourneyOnDevice.
#define LUMORA_RUN_ON_BOTH_DEVICES(Suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(DeviceKind::Tablet, DeviceKind::Phone),                          \
        [](const auto& test) { return test.param == DeviceKind::Tablet ? "Tablet" : "Phone"; })

#define LUMORA_JOURNEY_ON_BOTH_DEVICES(Suite)                                                                          \
    using Suite = JourneyOnDevice;                                                                                     \
    LUMORA_RUN_ON_BOTH_DEVICES(Suite)

} // namespace lumora
