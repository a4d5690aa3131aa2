#include "app/desktop_app.h"

#include "app/application.h"
#include "app/lumora_delegate.h"
#include "platform/base/log.h"
#include "platform/graphics/font.h"
#include "platform/graphics/image.h"
#include "platform/host/host_window.h"
#include "platform/web/web_view.h"

#include <QIcon>
#include <QWindow>

namespace lumora {

namespace {

// On a device the system hears how a fetch went. Here the log does.
FetchCompletion loggedCompletion(const QString& what)
{
    return [what](FetchResult result) { LOG_INFO("Finished the %@: %@", what, nameOf(result)); };
}

} // namespace

void DesktopApp::prepare()
{
    // While the window is made; the launch uses them.
    Font::registerBundledFacesInBackground();
    Application::setShared(make<QELApplication>());
}

DesktopApp::DesktopApp(HostWindow& host)
    : m_host(host)
    , m_delegate(make<AppDelegate>())
{
    host.window().setIcon(QPixmap::fromImage(Image::named("app_icon").pixels(1)));
    Application::shared().setDelegate(m_delegate);
    Application::shared().launch();
    // Nearly every session opens an article, and the first would otherwise start the engine.
    m_lifetime.add(WebView::startEngineWhenIdle());
}

void DesktopApp::handle(const AppCommand& command)
{
    std::visit([this](const auto& alternative) { handle(alternative); }, command);
}

void DesktopApp::handle(const OpenCommand& command)
{
    comeToFront();
    m_delegate->openURL(command.url);
}

void DesktopApp::handle(const PushCommand& command)
{
    m_delegate->didReceiveRemoteNotification(command.payload, loggedCompletion("push"));
}

void DesktopApp::handle(const EventCommand& command)
{
    switch (command.event) {
    case SystemEvent::MemoryWarning:
        return Application::shared().receiveMemoryWarning();
    case SystemEvent::Background:
        return Application::shared().enterBackground();
    case SystemEvent::Foreground:
        return comeToFront();
    case SystemEvent::BackgroundFetch:
        return m_delegate->performFetch(loggedCompletion("background fetch"));
    case SystemEvent::Quit:
        return Application::shared().terminate();
    case SystemEvent::Offline:
    case SystemEvent::Cellular:
    case SystemEvent::WiFi:
        // Reachability has been told already.
        return;
    }
}

void DesktopApp::comeToFront()
{
    m_host.raise();
    Application::shared().enterForeground();
}

} // namespace lumora
