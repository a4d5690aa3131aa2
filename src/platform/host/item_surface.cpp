/*
 * Holds a Qt Quick item together with a ShaderEffectSource that draws it, both placed on one
 * shared stage, and gives the layer their pixels as an OpenGL texture or as an image. Surfaces
 * stand in the stage's list from construction until layerWillGo, and the static methods walk that
 * list: setStage moves them to a new window, while refreshAll or requestCopies fetches new pixels
 * and marks the layers concerned as changed. snapshot reads the texture back if there is one, and
 * otherwise returns the last copy.
 */
#include "platform/host/item_surface.h"

#include "platform/base/assert.h"
#include "platform/base/never_destroyed.h"
#include "platform/host/item_layer.h"
#include "platform/ui/screen.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSGTextureProvider>

#include <map>

namespace lumora {

namespace {

struct Stage {
    QPointer<QQuickItem> item;
    float scale = 1;
    // Plain pointers, not owned. Whoever is listed has a layer, which the loops over this list
    // rely on.
    std::vector<ItemSurface*> surfaces;
};

Stage& theStage() { return neverDestroyed<Stage>(); }

// QML that is given as text is compiled anew each time, so each text is compiled once and kept.
QQmlComponent& componentFor(const QByteArray& qml)
{
    auto& compiled = neverDestroyed<std::map<QByteArray, QQmlComponent*>>();
    QQmlComponent*& component = compiled[qml];
    if (!component) {
        // The engine is the parent and owns the component; the map only finds it again.
        component = new QQmlComponent(&ItemLayer::qmlEngine(), &ItemLayer::qmlEngine());
        component->setData(qml, {});
    }
    LUMORA_ASSERT(component->isReady(), "The QML is faulty: %@", component->errorString());
    return *component;
}

QQuickItem* makeItem(const QByteArray& qml, const QVariantMap& properties)
{
    QQmlComponent& component = componentFor(qml);
    auto* item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
    LUMORA_ASSERT(item, "The QML gives no item: %@", component.errorString());
    return item;
}

} // namespace

ItemSurface::ItemSurface(ItemLayer& layer, const QByteArray& qml, const QVariantMap& properties)
    : m_layer(&layer)
    , m_item(makeItem(qml, properties))
    , m_source(makeItem("import QtQuick; ShaderEffectSource { hideSource: true }", {}))
{
    theStage().surfaces.push_back(this);
    joinStage();
}

ItemSurface::~ItemSurface() = default;

QQuickItem& ItemSurface::item() const { return *m_item; }

// The items go later, since the layer may be let go of from inside one of their signals.
void ItemSurface::layerWillGo()
{
    // Leaves the list before m_layer is cleared, so that no loop over the stage meets a surface
    // without a layer.
    std::erase(theStage().surfaces, this);
    m_layer = nullptr;
    m_texture = 0;
    // The grab is the context of its own connection. Once it is gone, its callback can no longer
    // run and use the null m_layer.
    m_pendingCopy.reset();
    for (QQuickItem* item : {m_source.data(), m_item.data()}) {
        item->setVisible(false);
        item->deleteLater();
    }
}

void ItemSurface::joinStage()
{
    m_texture = 0;
    // The source lets go of the item before either moves and takes it up again when both are on
    // the new stage, so it is not tied to an item in another window meanwhile.
    m_source->setProperty("sourceItem", QVariant::fromValue<QQuickItem*>(nullptr));
    m_item->setParentItem(stage());
    m_source->setParentItem(stage());
    m_source->setProperty("sourceItem", QVariant::fromValue(m_item.data()));
}

void ItemSurface::setStage(QQuickItem* item, float unitsPerPoint)
{
    Stage& stage = theStage();
    // A change of scale alone keeps the textures; only another stage makes the surfaces join
    // again.
    const bool isNew = std::exchange(stage.item, item) != item;
    stage.scale = unitsPerPoint;
    // A copy is walked, since handlers of the new scale may make further layers, and adding to the
    // list itself would upset the loop. Those layers already read the stage and scale set above.
    for (ItemSurface* surface : std::vector(stage.surfaces)) {
        if (isNew)
            surface->joinStage();
        surface->m_layer->itemScale.setIfChanged(unitsPerPoint);
    }
}

QQuickItem* ItemSurface::stage() { return theStage().item; }

float ItemSurface::stageScale() { return theStage().scale; }

bool ItemSurface::isInView() const
{
    const Rect bounds = m_layer->bounds();
    if (bounds.isEmpty() || !m_layer->state().isShown())
        return false;
    // A tilted layer is no upright rectangle on the screen, so its corners are converted one by
    // one and the box around them is tested.
    QPolygonF corners(bounds.toQt());
    for (QPointF& corner : corners)
        corner = m_layer->convertPointTo(Point::fromQt(corner), nullptr).toQt();
    return corners.boundingRect().intersects(Screen::main().bounds().toQt());
}

void ItemSurface::placeAll()
{
    for (const ItemSurface* surface : theStage().surfaces) {
        const Layer& layer = *surface->m_layer;
        // Items without the focus stay where they are; sendTouch places them at the next press.
        if (surface->item().hasActiveFocus())
            surface->item().setPosition((layer.convertPointTo(layer.bounds().origin(), nullptr) * stageScale()).toQt());
    }
}

void ItemSurface::refreshAll()
{
    for (ItemSurface* surface : theStage().surfaces) {
        // A shown layer outside the screen is still refreshed until it has its first texture, and
        // after that only when in view.
        if (surface->isInView() || (!surface->m_texture && surface->m_layer->state().isShown()))
            surface->refresh();
    }
}

void ItemSurface::refresh()
{
    const QSGTextureProvider* provider = m_source->textureProvider();
    auto* live = qobject_cast<QSGDynamicTexture*>(provider ? provider->texture() : nullptr);
    // False means that nothing was drawn anew, so the layer is not marked and causes no repaint.
    if (!live || !live->updateTexture())
        return;
    const auto* native = live->nativeInterface<QNativeInterface::QSGOpenGLTexture>();
    m_pixelSize = live->textureSize();
    m_texture = native && !m_item->size().isEmpty() ? native->nativeTexture() : 0;
    m_layer->state().markChanged();
}

void ItemSurface::requestCopies()
{
    for (ItemSurface* surface : theStage().surfaces) {
        const auto result = surface->isInView() ? surface->item().grabToImage() : nullptr;
        if (!result)
            continue;
        // Keeps the grab alive until its image arrives, and lets go of the one before.
        surface->m_pendingCopy = std::make_shared<QSharedPointer<QQuickItemGrabResult>>(result);
        // The callback holds a bare pointer to the grab. A shared one, kept in the grab's own
        // connection, would keep it alive for good.
        QObject::connect(result.get(), &QQuickItemGrabResult::ready, result.get(), [surface, grab = result.get()] {
            // Compares the pixels, so an item that looks the same does not have its layer painted
            // again.
            if (grab->image() == surface->m_copy)
                return;
            surface->m_copy = grab->image();
            surface->m_pixelSize = surface->m_copy.size();
            surface->m_layer->state().markChanged();
        });
    }
}

QImage ItemSurface::snapshot()
{
    if (!m_texture)
        return m_copy;
    QQuickWindow* window = m_item->window();
    auto* context = static_cast<QOpenGLContext*>(
        window->rendererInterface()->getResource(window, QSGRendererInterface::OpenGLContextResource));
    if (!context || (context != QOpenGLContext::currentContext() && !context->makeCurrent(window)))
        return {};

    QOpenGLFunctions& gl = *context->functions();
    // The caller may be in the middle of drawing, so its framebuffer is remembered here and bound
    // again at the end.
    GLint previous = 0;
    GLuint framebuffer = 0;
    gl.glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl.glGenFramebuffers(1, &framebuffer);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    QImage image(m_pixelSize, QImage::Format_RGBA8888_Premultiplied);
    gl.glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    gl.glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    gl.glDeleteFramebuffers(1, &framebuffer);
    return image;
}

} // namespace lumora
