/*
 * Runs the app inside the test's process against a newsstand of its own, and turns the steps of a
 * test into waits and taps. The constructor starts the newsstand and points the settings at it.
 * launch() then claims the home folder, opens the window and listens for commands, which send()
 * delivers from another thread. Taps go through waitUntilTouchable(), and waits end in require(),
 * which records the views and the log and throws when a condition did not come true.
 */
#include "journeys/harness/journey.h"

#include "app/app_delegate.h"
#include "app/menu/main_menu_controller.h"
#include "platform/base/folders.h"
#include "platform/base/settings.h"
#include "platform/net/single_instance.h"
#include "platform/ui/views/touch_router.h"

#include <QDir>

#include <future>

namespace lumora {

namespace {

// The pause between the two looks that waitUntilTouchable() takes at a view.
constexpr double kStillnessInterval = 0.05;

// A label takes no touches itself, so the nearest view around it that does stands for it.
bool wouldTouchReach(const View& view)
{
    const View* target = &view;
    while (!target->isUserInteractionEnabled() && target->superview())
        target = target->superview();
    // A hit on something inside the target counts. Where another view covers the centre, the hit
    // lies outside the target and the answer is false.
    const View* hit = interactiveViewAt(centerOnScreen(view));
    return !Application::shared().isIgnoringInteractionEvents() && hit && hit->isDescendantOf(target);
}

} // namespace

Journey::Journey(DeviceKind device, NewsstandOptions options)
    : newsstand(std::move(options))
{
    require(newsstand.start(), "the newsstand to start");
    Settings::set("server", newsstand.baseUrl());
    Device::setKind(device);
}

// The app's screens live on until the process ends, as they do in the program.
Journey::~Journey()
{
    if (!m_app)
        return;
    // The opener set in launch() captures this journey, so one that captures nothing replaces it
    // before the journey goes.
    Application::shared().setUrlOpener([](const QUrl&) { return false; });
    // Its listener uses m_app, which the next line empties.
    m_instance.reset();
    // Never deleted, so window and app outlive the fixture. The static is initialised once, which
    // fits one launch per process.
    static auto* const running = new std::pair(std::move(m_ui), std::move(m_app));
    std::ignore = running;
}

void Journey::launch()
{
    m_instance = SingleInstance::claim(homeFolder()).value_or(nullptr);
    require(bool(m_instance), "the home folder to be free");
    DesktopApp::prepare();
    Application::shared().setUrlOpener([this](const QUrl& url) {
        externalUrls << url;
        return true;
    });
    m_ui = std::make_unique<DesktopDriver>();
    m_app = std::make_unique<DesktopApp>(m_ui->host());
    // Only now, as a command that arrives is handed straight to m_app.
    m_instance->listen([this](const AppCommand& command) { m_app->handle(command); });
}

void Journey::launchToFirstScreen()
{
    launch();
    waitForFirstScreen();
}

void Journey::waitForFirstScreen()
{
    waitFor("the first screen", [] { return root().rootController() && !root().splash(); });
}

std::unique_ptr<AppProcess> Journey::startProgram(const QStringList& moreArguments)
{
    return std::make_unique<AppProcess>(
        QStringList{"--server", newsstand.baseUrl(), "--device", isTablet() ? "tablet" : "phone"} + moreArguments);
}

void Journey::pushCommand(const QString& command) { push({{"action", QJsonObject{{"command", command}}}}); }

void Journey::send(const AppCommand& command)
{
    // The app takes the command on this thread, so sending has to happen on another while the wait
    // runs. If the wait throws, the future's destructor still blocks until the sending is over,
    // which keeps the captured references valid.
    auto sent = std::async(std::launch::async, [&] { return SingleInstance::send(homeFolder(), command); });
    waitFor("the command", [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    require(sent.get().has_value(), "the app to take the command");
    ui().wait(0);
}

ViewPtr Journey::waitForText(const QString& text)
{
    return waitFor("the text " + text, [&] { return ui().findText(text); });
}

void Journey::waitForLog(const QString& text)
{
    waitFor("the log line " + text, [&] { return log.contains(text); });
}

ViewPtr Journey::waitUntilTouchable(const QString& what, const std::function<ViewPtr()>& find)
{
    return waitFor(what + " to be touchable", [&]() -> ViewPtr {
        const ViewPtr view = find();
        if (!view || !wouldTouchReach(*view))
            return nullptr;
        // A view that slides from x 300 to x 280 during the pause gives null, and so does one that
        // has been replaced by another; the wait then looks again.
        const Rect before = frameOnScreen(*view);
        ui().wait(kStillnessInterval);
        return find() == view && frameOnScreen(*view) == before && wouldTouchReach(*view) ? view : nullptr;
    });
}

void Journey::tapWhenTouchable(const QString& what, const std::function<ViewPtr()>& find)
{
    ui().tap(*waitUntilTouchable(what, find));
}

void Journey::tapView(const QString& identifier)
{
    tapWhenTouchable(identifier, [&] { return ui().find(identifier); });
}

void Journey::tapText(const QString& text)
{
    tapWhenTouchable(text, [&] { return ui().findText(text); });
}

void Journey::tapLeftBarButton()
{
    tapWhenTouchable("the top bar's left button", [] {
        const ScreenPtr screen = root().topVisibleController();
        // With no screen on top yet, null keeps the wait going.
        return screen ? screen->topBar()->leftItem() : nullptr;
    });
}

void Journey::chooseMenuItem(const QString& title)
{
    QELMainMenuController& menu = *app().delegate().menu();
    const auto items = menu.menuDatasource().items();
    const auto item = std::ranges::find(items, title, &QELMenuItem::title);
    require(item != items.end(), "a menu item titled " + title);
    const IndexPath row = *menu.menuDatasource().indexPathForItem(**item);

    if (!root().isMenuVisible())
        tapLeftBarButton();
    // Without animation, so that the row is not still moving when the tap looks for it.
    menu.tableView()->scrollToRow(row, ScrollPosition::Nearest, false);
    tapWhenTouchable(title, [&] { return menu.tableView()->cellForRow(row); });
    // A closed menu alone would not show that the tap chose this row.
    waitFor("the menu to close", [&] { return menu.selectedItem() == *item && !root().isMenuVisible(); });
    waitUntilTouchable("the screen of " + title, [] { return root().topVisibleController()->view(); });
}

void Journey::screenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("LUMORA_SCREENSHOTS");
    // require() can fail before launch() has made the driver, and then there is nothing to take a
    // picture of.
    if (folder.isEmpty() || !m_ui || !QDir().mkpath(folder))
        return;
    // A parameterised test has a slash in its name, which would point into a subfolder:
    // "OpensTheSettings/Tablet" is saved as "OpensTheSettings-Tablet-failed.png".
    const QString test = QString(testing::UnitTest::GetInstance()->current_test_info()->name()).replace('/', '-');
    ui().screenshot().save(QString("%1/%2-%3.png").arg(folder, test, name));
}

void Journey::require(bool holds, const QString& what)
{
    if (holds)
        return;
    screenshot("failed");
    ADD_FAILURE() << "The views:\n"
                  << qPrintable(dumpViews()) << "The end of the log:\n"
                  << qPrintable(log.text().right(2000));
    // ADD_FAILURE() only records. The exception is what leaves the test from within nested
    // helpers, where a fatal assertion would return from one function.
    throw std::runtime_error("Waited in vain for " + what.toStdString());
}

} // namespace lumora
