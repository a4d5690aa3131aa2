// A shimmering stroke that runs clockwise along the view's edges as the progress goes from 0 to 1.
#pragma once

#include "platform/ui/view.h"

#include <array>

namespace lumora {

class KIVOProperty;
class ShimmerLayer;

class QELLoadingFrameView final : public View {
public:
    explicit QELLoadingFrameView(const Rect& frame = {});

    // For the keyed animator, and the finer one for the spring engine.
    static const KIVOProperty& kivo_loadingProgressProperty();
    static const KIVOProperty& loadingProgressAnimatableProperty();

    // Counts from the next change of progress or size.
    float strokeWidth = 12;

    float loadingProgress() const { return m_loadingProgress; }
    void setLoadingProgress(float);
    ShimmerLayer& shimmer() const;
    // Top, right, bottom, left.
    const std::array<LayerPtr, 4>& layers() const { return m_edges; }

    void setFrame(const Rect&) override;
    void setBounds(const Rect&) override;

protected:
    void setup() override;

private:
    void update();

    float m_loadingProgress = 0;
    std::array<LayerPtr, 4> m_edges;
};

} // namespace lumora
