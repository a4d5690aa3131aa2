// The pixels of a live Qt Quick item. The item lies unseen in the main window, where Qt draws it into a texture.
#pragma once

#include "platform/ui/layers/layer_state.h"

#include <QPointer>

class QQuickItem;

namespace lumora {

class ItemLayer;

class ItemSurface final : public ExternalContent {
public:
    ItemSurface(ItemLayer&, const QByteArray& qml, const QVariantMap& properties);
    ~ItemSurface() override;

    // The stage is the item that shows the main screen. It is null while there is no desktop window.
    static void setStage(QQuickItem*, float unitsPerPoint);
    static QQuickItem* stage();
    static float stageScale();
    // Moves the items to where their layers are, since menus and the input method open beside them.
    static void placeAll();
    // Takes in what has been drawn anew, and marks those layers as changed. Only while a frame is being prepared.
    static void refreshAll();
    // The same without OpenGL, where the pixels arrive later.
    static void requestCopies();

    QQuickItem& item() const;
    // A frame that is still to be painted may outlive the layer.
    void layerWillGo();

    // 0 until there is one.
    unsigned texture() const { return m_texture; }
    QSize pixelSize() const override { return m_pixelSize; }
    QImage snapshot() override;

private:
    void joinStage();
    bool isInView() const;
    void refresh();

    ItemLayer* m_layer;
    QPointer<QQuickItem> m_item;
    QPointer<QQuickItem> m_source;
    unsigned m_texture = 0;
    QSize m_pixelSize;
    QImage m_copy;
    std::shared_ptr<void> m_pendingCopy;
};

} // namespace lumora
