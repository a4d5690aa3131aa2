// A layer whose content is a live Qt Quick item, such as a web page or a video. Main thread only.
//
//     auto layer = make<ItemLayer>("import QtWebEngine; WebEngineView {}");
//
// The item is drawn into a texture, which is composited like any picture: it can be clipped, faded, tilted and
// replicated. It gets no input by itself. Its view takes part in hit testing and gestures like any other, and passes
// on what is left to it.
#pragma once

#include "platform/reactive/property.h"
#include "platform/ui/layer.h"
#include "platform/ui/touch.h"

#include <QPointer>

class QKeyEvent;
class QQmlEngine;
class QQuickItem;

namespace lumora {

class ItemSurface;

class ItemLayer : public Layer {
public:
    // The QML is the program's own; a fault in it is a programming error. `properties` are set before it completes.
    explicit ItemLayer(const QByteArray& qml, const QVariantMap& properties = {});
    ~ItemLayer() override;

    // The engine that all items share.
    static QQmlEngine& qmlEngine();

    // The layer owns it, and sets its parent, place and size. It is made even when there is no desktop window.
    QQuickItem& item() const;

    // The item's units to a point: it is that much larger than the bounds, so that it stays sharp in an enlarged
    // window. A web page takes this as its zoom factor.
    Property<float> itemScale{1};

    // These take points in the bounds, and reach the innermost item there. A touch arrives as the left mouse button;
    // a cancelled one is released far outside, so that it clicks nothing.
    void sendTouch(TouchPhase, Point location);
    void sendWheel(Point location, Point delta);
    void sendKey(const QKeyEvent&);
    // While it is on, the item shows its caret and hears from the input method.
    void setKeyboardFocus(bool);

    void setBounds(const Rect&) override;

protected:
    void setup() override;

private:
    void fitItem();
    QQuickItem& itemAt(Point) const;

    const std::shared_ptr<ItemSurface> m_surface;
    QPointer<QObject> m_touchedItem; // An item. The cast is made where the sanitizer does not check it.
};

} // namespace lumora
