// A surface on which windows are stacked. It works the same whether or not a desktop window shows it.
#pragma once

#include "platform/reactive/property.h"
#include "platform/ui/layer.h"

namespace lumora {

class Window;

class Screen final {
public:
    // The device's own screen.
    static Screen& main();
    // A second display. It is there only while `isConnected` says so.
    static Screen& external();

    Property<bool> isConnected{false};

    Rect bounds() const;
    // Back to front, the hidden ones included.
    const std::vector<Window*>& windows() const { return m_windows; }
    // The view that a finger at this point would touch.
    View* hitTest(Point) const;

    // The layers of the windows are its sublayers.
    Layer& rootLayer() const { return *m_rootLayer; }

private:
    friend class Window;

    explicit Screen(bool connected);
    void bringToFrontOfLevel(Window&);
    void remove(Window&);

    const LayerPtr m_rootLayer;
    std::vector<Window*> m_windows;
};

} // namespace lumora
