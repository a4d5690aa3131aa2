// A thin bar whose indicator moves from its left end, at progress 0, to its right end, at 1.
#pragma once

#include "platform/ui/view.h"

namespace lumora {

class ImageView;

class QELScrollIndicatorView final : public View {
public:
    using View::View;
    static std::shared_ptr<QELScrollIndicatorView> scrollIndicatorViewWithWidth(float width);

    float progress() const { return m_progress; }
    void setProgress(float);
    float indicatorWidth() const;
    // The next setProgress() places the indicator anew.
    void setIndicatorWidth(float);
    // Adds a track that fills up to the indicator.
    void addCompletedProgressBackground();
    const std::shared_ptr<ImageView>& progressIndicator() const { return m_progressIndicator; }
    // Null until added.
    const std::shared_ptr<ImageView>& completedProgressBackground() const { return m_completedProgressBackground; }

protected:
    void setup() override;

private:
    float m_progress = 0;
    std::shared_ptr<ImageView> m_progressIndicator;
    std::shared_ptr<ImageView> m_completedProgressBackground;
};

} // namespace lumora
