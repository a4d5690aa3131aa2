/*
 * Works out after each commit which pixels have to be drawn again, and keeps the steps for them as
 * a pending frame. A commit notification leads to update(), which plans the frame, then starts or
 * stops the ticks for running animations, and last tells the owner if there is something to draw.
 * A tick only requests another commit, which leads back to update().
 */
#include "platform/ui/compositing/compositor.h"

#include "platform/base/frame_clock.h"
#include "platform/ui/compositing/layer_painter.h"
#include "platform/ui/layers/commit.h"
#include "platform/ui/layers/layer_state.h"
#include "platform/ui/screen.h"

namespace lumora {

Compositor::Compositor(Screen& screen, Task onFrameNeeded)
    : m_screen(screen)
    , m_onFrameNeeded(std::move(onFrameNeeded))
{
    kDidCommitNotification.signal() | subscribe(m_lifetime, [this] { update(); });
}

Compositor::~Compositor()
{
    if (m_ticks)
        m_ticks->dispose();
}

void Compositor::setDensity(float density)
{
    if (std::exchange(m_density, density) == density)
        return;
    repaintAll();
    // The pending frame measures its area in pixels of the old density.
    m_frame.reset();
    requestCommit();
}

QSize Compositor::pixelSize() const { return (m_screen.bounds().size() * m_density).toQt().toSize(); }

void Compositor::setPaused(bool paused)
{
    if (std::exchange(m_isPaused, paused) != paused)
        requestCommit();
}

void Compositor::update()
{
    // While paused, the damage is not collected. It stays with the root layer until the commit
    // that resuming requests.
    const bool sawChange = !m_isPaused && planFrame();
    followAnimations(sawChange);
    if (sawChange)
        m_onFrameNeeded();
}

bool Compositor::hasUnseenChanges() const { return m_needsWholeScreen || m_screen.rootLayer().state().needsUpdate; }

bool Compositor::planFrame()
{
    Layer& root = m_screen.rootLayer();
    updateDrawnTree(root);
    const quint64 lastVersion = std::exchange(m_version, drawnTreeVersion());
    DrawnLayer& drawn = root.state().drawn;
    const QRect screen({}, pixelSize());
    const PaintContext context{QTransform::fromScale(m_density, m_density), screen};
    // These exchanges take the marks and clear them, so each change is planned for once.
    const bool isWhole = std::exchange(m_needsWholeScreen, false);
    const bool lostWindow = !std::exchange(drawn.vacatedArea, {}).isEmpty();
    QRect area = context.pixelsTouchedBy(std::exchange(drawn.damage, {}));
    if (isWhole)
        area = screen;
    if (area.isEmpty())
        return false;
    // The new steps replace those of a frame that is still pending, so they have to cover its area
    // too.
    if (m_frame)
        area |= m_frame->area;

    for (;;) {
        LayerPainter painter(m_density, lastVersion);
        DisplayList steps = painter.paint(root, context.toTarget, screen, area);
        // Damage that the painter finds no visible change for needs no frame. A full repaint or a
        // vacated area gets one regardless of what the painter saw.
        if (!painter.sawChange() && !isWhole && !lostWindow)
            return false;
        if ((area | painter.blurredArea()) == area) {
            m_frame = Frame{area, std::move(steps)};
            return true;
        }
        // Steps made for the smaller area do not cover a blur that reaches beyond it, so they are
        // made again. If the area spans x from 0 to 100 and a blur spans 80 to 140, the next round
        // plans 0 to 140.
        area |= painter.blurredArea();
    }
}

// An animation that will end may yet come into view. One that goes round for ever without being seen, such as a spinner
// under another screen, is left alone until something else changes.
void Compositor::followAnimations(bool sawChange)
{
    const auto& layers = LayerAnimator::animatedLayers();
    const bool needsTicks = !m_isPaused && std::any_of(layers.begin(), layers.end(), [&](const Layer* layer) {
        const Layer::State& state = layer->state();
        // What blinks or pulses has moments with nothing to show.
        const bool isBetweenBlinks = state.drawn.areaInSuperlayer.isEmpty();
        return (sawChange || isBetweenBlinks || !state.animator.isEndless()) && !state.isHidden && state.owner
            && state.owner->state().isShown();
    });
    // m_ticks is set exactly while ticks are running, so repeated updates neither start a second
    // series nor stop one twice.
    if (needsTicks && !m_ticks)
        m_ticks = onEveryFrame([](double) { requestCommit(); });
    else if (!needsTicks && m_ticks)
        std::exchange(m_ticks, std::nullopt)->dispose();
}

} // namespace lumora
