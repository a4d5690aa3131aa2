/*
 * Passes input on to a Qt Quick item that gets none by itself. Points in the layer are scaled by
 * itemScale into the item's units, and the innermost child found there receives a Qt event made
 * for it. A touch keeps its target in m_touchedItem from Began until it ends or is cancelled, so
 * moves still reach the pressed item after leaving it.
 */
#include "platform/host/item_layer.h"

#include "platform/base/clock.h"
#include "platform/host/item_surface.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>

// The web engine is built without type information, so the sanitizer would take its items for corrupt objects.
#pragma clang attribute push(__attribute__((no_sanitize("vptr"))), apply_to = function)

namespace lumora {

namespace {

void deliver(QQuickItem& item, QInputEvent& event)
{
    // Keys are clones with a time of their own, so all events are stamped from one clock, in Qt's
    // milliseconds.
    event.setTimestamp(quint64(Clock::now() * 1000));
    QCoreApplication::sendEvent(&item, &event);
}

} // namespace

ItemLayer::ItemLayer(const QByteArray& qml, const QVariantMap& properties)
    : itemScale(ItemSurface::stageScale())
    , m_surface(std::make_shared<ItemSurface>(*this, qml, properties))
{
    state().external = m_surface;
}

ItemLayer::~ItemLayer()
{
    // The focus is given up while the item is still whole. The surface may live on in a frame, so
    // it is then told to forget this layer.
    setKeyboardFocus(false);
    m_surface->layerWillGo();
}

void ItemLayer::setup()
{
    Layer::setup();
    itemScale.signal() | subscribe(lifetime(), [this] { fitItem(); });
}

QQmlEngine& ItemLayer::qmlEngine()
{
    // The application owns the engine and deletes it, so the first call must come after the
    // application is made.
    static QQmlEngine* const engine = new QQmlEngine(QCoreApplication::instance());
    return *engine;
}

QQuickItem& ItemLayer::item() const { return m_surface->item(); }

void ItemLayer::setBounds(const Rect& bounds)
{
    Layer::setBounds(bounds);
    fitItem();
}

// Bounds of 300 by 200 at a scale of 1.5 give an item of 450 by 300, rounded to whole units.
void ItemLayer::fitItem() { item().setSize((bounds().size() * itemScale.get()).toQt().toSize()); }

QQuickItem& ItemLayer::itemAt(Point location) const
{
    const QPointF point = ((location - bounds().origin()) * itemScale.get()).toQt();
    QQuickItem* found = &item();
    for (;;) {
        const QPointF local = found->mapFromItem(&item(), point);
        // childAt looks at direct children only, hence the descent. Where no child lies, the item
        // itself is the answer.
        QQuickItem* child = found->childAt(local.x(), local.y());
        if (!child)
            return *found;
        found = child;
    }
}

void ItemLayer::sendTouch(TouchPhase phase, Point location)
{
    if (phase == TouchPhase::Began) {
        // Must come before the event is made, since its scene and global positions follow from
        // where the item lies.
        item().setPosition((convertPointTo(bounds().origin(), nullptr) * itemScale.get()).toQt());
        m_touchedItem = &itemAt(location);
    }
    // Null once the target has been destroyed; the rest of that touch is then dropped.
    auto* const target = static_cast<QQuickItem*>(m_touchedItem.data());
    if (!target || phase == TouchPhase::Stationary)
        return;

    constexpr Point kFarOutside{-10000, -10000};
    const Point point = phase == TouchPhase::Cancelled ? kFarOutside : (location - bounds().origin()) * itemScale.get();
    const QPointF local = target->mapFromItem(&item(), point.toQt());
    const bool isMove = phase == TouchPhase::Moved;
    const bool isDown = isMove || phase == TouchPhase::Began;
    const auto type = isMove ? QEvent::MouseMove : isDown ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease;
    if (!isDown)
        m_touchedItem.clear();
    QMouseEvent event(type, local, target->mapToScene(local), target->mapToGlobal(local),
        isMove ? Qt::NoButton : Qt::LeftButton, isDown ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    deliver(*target, event);
}

void ItemLayer::sendWheel(Point location, Point delta)
{
    // Items that ignore the distance in pixels get it as an angle, at the usual 60 points to a notch of 120.
    constexpr int kAngleUnitsPerPoint = 2;
    QQuickItem& target = itemAt(location);
    const QPointF local = target.mapFromItem(&item(), ((location - bounds().origin()) * itemScale.get()).toQt());
    const QPoint pixels = (-delta * itemScale.get()).toQt().toPoint();
    QWheelEvent event(local, target.mapToGlobal(local), pixels, pixels * kAngleUnitsPerPoint, Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    deliver(target, event);
}

void ItemLayer::sendKey(const QKeyEvent& event)
{
    QQuickItem* focused = item().window() ? item().window()->activeFocusItem() : nullptr;
    const std::unique_ptr<QKeyEvent> copy(event.clone());
    // isAncestorOf is false for the item itself, so a key goes to a focused descendant or else to
    // whatever lies in the middle.
    deliver(focused && item().isAncestorOf(focused) ? *focused : itemAt(bounds().center()), *copy);
}

void ItemLayer::setKeyboardFocus(bool hasFocus)
{
    if (hasFocus)
        item().forceActiveFocus();
    else if (item().hasFocus() && ItemSurface::stage())
        item().setFocus(false);
}

} // namespace lumora

#pragma clang attribute pop
