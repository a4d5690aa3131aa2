/*
 * Puts a full-screen graph collection in a window of its own on the external screen. activate()
 * creates one Monitor, which waits for the screen's connection and then builds the window;
 * deactivate() releases the Monitor and with it the subscription and its hold on the window.
 */
#include "kits/animation/graphs/external_display.h"

#include "kits/animation/graphs/graph_collection.h"
#include "platform/base/log.h"
#include "platform/base/never_destroyed.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace lumora::KIVOVisualizationOnExternalDisplay {

namespace {

class Monitor final : public Object {
    void setup() override
    {
        Screen::external().isConnected.signal() | subscribe(lifetime(), [this](bool isConnected) {
            if (isConnected)
                screenConnected(Screen::external());
        });
    }

    // Each connection replaces the earlier window. A disconnection changes nothing, so the old
    // window is held until then or until deactivate().
    void screenConnected(Screen& screen)
    {
        m_window = make<Window>(screen.bounds());
        m_window->setScreen(screen);
        m_window->add<KIVOGraphCollection>(m_window->bounds())->setBackgroundColor(Color::black());
        m_window->setHidden(false);
    }

    WindowPtr m_window;
};

std::shared_ptr<Monitor>& monitor() { return neverDestroyed<std::shared_ptr<Monitor>>(); }

} // namespace

void activate()
{
    LOG_INFO("Activating KIVO visualization on external display. This should normally only be done when debugging in "
             "simulator and is not meant for production use.");
    // A repeated activate() keeps the existing monitor and window.
    if (!monitor())
        monitor() = make<Monitor>();
}

void deactivate() { monitor().reset(); }

} // namespace lumora::KIVOVisualizationOnExternalDisplay
