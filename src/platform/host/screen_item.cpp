/*
 * Shows the compositor's picture in the scene graph, by one of two ways that the window's graphics
 * API decides. With OpenGL, updatePaintNode only sizes and places a node, which later takes the
 * frame and renders it into its own texture. Otherwise the frame is painted at once into a kept
 * image, which is then made into a texture. Either way a change of size loses the picture, so the
 * compositor is told to repaint all of it.
 */
#include "platform/host/screen_item.h"

#include "platform/host/gl_renderer.h"
#include "platform/host/item_surface.h"
#include "platform/ui/application.h"
#include "platform/ui/compositing/software_renderer.h"

#include <QPainter>
#include <QQuickOpenGLUtils>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>
#include <QScopedValueRollback>

namespace lumora {

namespace {

// Paints as the scene graph prepares a frame, which is when the textures of live items can be brought up to date.
class GlNode final : public QSGSimpleTextureNode {
public:
    explicit GlNode(ScreenItem& item)
        : m_item(&item)
    {
        // Without this flag the scene graph would not call preprocess.
        setFlag(UsePreprocess);
        // The node owns the wrapper that fromNative makes, while the OpenGL texture inside stays
        // with m_renderer.
        setOwnsTexture(true);
    }

    // Returns whether the picture was lost.
    bool resize(QSize size)
    {
        if (size == m_renderer.size())
            return false;
        m_renderer.resize(size);
        setTexture(QNativeInterface::QSGOpenGLTexture::fromNative(m_renderer.texture(), m_item->window(), size));
        return true;
    }

    void preprocess() override
    {
        if (!m_item)
            return;
        // Comes before takeFrame, so that layers marked as changed here are still part of this
        // frame. Only the item of the main screen does it, as the live items lie there.
        if (m_item == ItemSurface::stage())
            ItemSurface::refreshAll();
        const auto frame = m_item->takeFrame();
        if (!frame)
            return;
        m_item->window()->beginExternalCommands();
        // Reset on both sides, since Qt and the renderer each change OpenGL state that the other
        // does not expect.
        QQuickOpenGLUtils::resetOpenGLState();
        m_renderer.render(*frame);
        QQuickOpenGLUtils::resetOpenGLState();
        m_item->window()->endExternalCommands();
    }

private:
    const QPointer<ScreenItem> m_item;
    GlRenderer m_renderer;
};

} // namespace

ScreenItem::ScreenItem(Screen& screen, QQuickItem* parent)
    : QQuickItem(parent)
    , m_compositor(screen, [this] {
        // Changes that arise while a frame is being taken do not ask for another one.
        if (!m_isTakingFrame)
            update();
    })
{
    setFlags(ItemHasContents | ItemAcceptsInputMethod | ItemIsFocusScope);
    setFocus(true);
}

std::optional<Compositor::Frame> ScreenItem::takeFrame()
{
    const QScopedValueRollback taking(m_isTakingFrame, true);
    if (m_compositor.hasUnseenChanges())
        m_compositor.update();
    return m_compositor.takeFrame();
}

QSGNode* ScreenItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (window()->rendererInterface()->graphicsApi() != QSGRendererInterface::OpenGL)
        return updateSoftwareNode(old);
    auto* node = old ? static_cast<GlNode*>(old) : new GlNode(*this);
    if (node->resize(m_compositor.pixelSize()))
        m_compositor.repaintAll();
    node->setRect(boundingRect());
    return node;
}

QSGNode* ScreenItem::updateSoftwareNode(QSGNode* old)
{
    if (m_softwarePicture.size() != m_compositor.pixelSize()) {
        m_softwarePicture = QImage(m_compositor.pixelSize(), QImage::Format_RGB32);
        m_compositor.repaintAll();
    }
    if (const auto frame = takeFrame()) {
        // Only the frame's area is blackened; around it the picture of earlier frames is kept.
        QPainter(&m_softwarePicture).fillRect(frame->area, Qt::black);
        renderInSoftware(frame->steps, m_softwarePicture);
    }
    auto* node = old ? static_cast<QSGSimpleTextureNode*>(old) : new QSGSimpleTextureNode;
    // Set before setTexture, so that the texture made for the last frame is deleted when the new
    // one replaces it.
    node->setOwnsTexture(true);
    node->setTexture(window()->createTextureFromImage(m_softwarePicture));
    node->setRect(boundingRect());
    return node;
}

QVariant ScreenItem::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The first responder may be a password field.
    if (query == Qt::ImHints)
        return int(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    return QQuickItem::inputMethodQuery(query);
}

void ScreenItem::inputMethodEvent(QInputMethodEvent* event)
{
    // Text still being composed is passed over until it is committed.
    if (!event->commitString().isEmpty())
        Application::shared().sendKey(QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, {}, event->commitString()));
}

} // namespace lumora
