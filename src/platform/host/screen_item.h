// The one item of the scene graph that can be seen: a screen's picture, as the compositor keeps it.
#pragma once

#include "platform/ui/compositing/compositor.h"

#include <QQuickItem>

namespace lumora {

class ScreenItem final : public QQuickItem {
public:
    ScreenItem(Screen&, QQuickItem* parent);

    Compositor& compositor() { return m_compositor; }
    // Brings the compositor up to date with live items, and takes its frame. For the item's node.
    std::optional<Compositor::Frame> takeFrame();

    // Text that an input method has composed reaches the first responder as typed keys.
    QVariant inputMethodQuery(Qt::InputMethodQuery) const override;

protected:
    QSGNode* updatePaintNode(QSGNode*, UpdatePaintNodeData*) override;
    void inputMethodEvent(QInputMethodEvent*) override;

private:
    QSGNode* updateSoftwareNode(QSGNode*);

    Compositor m_compositor;
    bool m_isTakingFrame = false;
    QImage m_softwarePicture;
};

} // namespace lumora
