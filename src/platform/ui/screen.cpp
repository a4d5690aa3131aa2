/*
 * Keeps the windows of a screen in one list, sorted by level, and their layers in the same order
 * under the root layer, so that drawing and hit testing agree on what lies in front.
 */
#include "platform/ui/screen.h"

#include "platform/base/device.h"
#include "platform/ui/layers/layer_state.h"
#include "platform/ui/rotation.h"
#include "platform/ui/window.h"

namespace lumora {

namespace {

constexpr Size kExternalScreenSize{1280, 720};

} // namespace

Screen::Screen(bool connected)
    : isConnected(connected)
    , m_rootLayer(make<Layer>())
{
    m_rootLayer->state().isScreenRoot = true;
}

Screen& Screen::main()
{
    static Screen* const screen = new Screen(true);
    return *screen;
}

Screen& Screen::external()
{
    static Screen* const screen = new Screen(false);
    return *screen;
}

Rect Screen::bounds() const
{
    // The external screen has a fixed size and takes no part in holding the device sideways.
    if (this != &main())
        return Rect::ofSize(kExternalScreenSize);
    const Size size = Device::screenSize();
    return Rect::ofSize(isScreenHeldSideways() ? Size{size.height, size.width} : size);
}

View* Screen::hitTest(Point point) const
{
    // Walks from the front window to the back, so the frontmost one that answers wins.
    for (auto window = m_windows.rbegin(); window != m_windows.rend(); ++window) {
        if (View* hit = (*window)->hitTest((*window)->convertPointFrom(point, nullptr)))
            return hit;
    }
    return nullptr;
}

void Screen::bringToFrontOfLevel(Window& window)
{
    // Taken out first, so that the search can't find the window itself. With levels 0, 0, 1, a
    // window of level 0 goes in third, just behind level 1.
    remove(window);
    const auto above = std::find_if(
        m_windows.begin(), m_windows.end(), [&](const Window* other) { return other->level() > window.level(); });
    m_rootLayer->insertSublayerBelow(window.layer(), above == m_windows.end() ? nullptr : (*above)->layer().get());
    m_windows.insert(above, &window);
}

void Screen::remove(Window& window)
{
    std::erase(m_windows, &window);
    window.layer()->removeFromSuperlayer();
}

} // namespace lumora
