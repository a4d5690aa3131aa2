// A thin bar that fills from the left.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class KIVOProperty;

class QELProgressView final : public View {
public:
    static constexpr Color kDefaultColor = Color::hex(0x3498ff);

    using View::View;

    float progress() const { return m_progress; }
    // Limited to 0 ... 1. The bar follows with a short animation.
    void setProgress(float);
    Color progressColor() const { return m_progressLayer->backgroundColor(); }
    void setProgressColor(Color color) { m_progressLayer->setBackgroundColor(color); }
    const LayerPtr& progressLayer() const { return m_progressLayer; }

    void layoutSubviews() override;

protected:
    void setup() override;

private:
    float m_progress = 0;
    const LayerPtr m_progressLayer = make<Layer>();
};

// The progress of a QELProgressView, for springs.
const KIVOProperty& QELProgressPropertyBlock();

} // namespace lumora
