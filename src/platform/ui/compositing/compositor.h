// Works out what has to be painted to bring the picture of a screen up to date, and when.
//
// The picture is kept from frame to frame, and only the part that changed is painted again. A change that is hidden,
// covered or off the screen causes no frame.
#pragma once

#include "platform/base/disposable.h"
#include "platform/ui/compositing/display_list.h"

namespace lumora {

class Screen;

class Compositor final {
public:
    struct Frame {
        // To be cleared before the steps are painted.
        QRect area;
        DisplayList steps;
    };

    // `onFrameNeeded` is called when takeFrame() has something to give.
    Compositor(Screen&, Task onFrameNeeded);
    ~Compositor();

    void setDensity(float);
    // For a renderer that has lost its picture.
    void repaintAll() { m_needsWholeScreen = true; }
    QSize pixelSize() const;
    // While nobody looks, nothing is worked out and animations do not keep the frame clock running.
    void setPaused(bool);

    // Takes in the changes so far. This happens by itself after each commit.
    void update();
    bool hasUnseenChanges() const;
    std::optional<Frame> takeFrame() { return std::exchange(m_frame, std::nullopt); }

private:
    bool planFrame();
    void followAnimations(bool sawChange);

    Screen& m_screen;
    const Task m_onFrameNeeded;
    float m_density = 1;
    bool m_isPaused = false;
    bool m_needsWholeScreen = true;
    quint64 m_version = 0;
    std::optional<Frame> m_frame;
    std::optional<Disposable> m_ticks;
    Lifetime m_lifetime;
};

} // namespace lumora
