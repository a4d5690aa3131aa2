// Dims a cover and shows the percentage while its issue downloads. At the end a growing hole clears the cover.
#pragma once

#include "platform/reactive/property.h"
#include "platform/ui/view.h"

namespace lumora {

class Label;
class ShapeLayer;

class QELProgressOverlayView final : public View {
public:
    enum class State { Closed = 0, Open = 1 };

    using View::View;

    float circleAnimationDuration = 0.6f;
    float circleAnimationDelay = 0;

    float progress() const { return m_progress; }
    // Changes the percentage only.
    void setProgress(float);

    // A call that finds the overlay in the state that it leads to is ignored, and its completion does not run.
    void animatedCircleCloseWithCompletionBlock(Task completion = {});
    // Despite its name this closes too, with the cover dimmed at once.
    void unanimatedCircleOpenWithCompletionBlock(Task completion = {});
    // Waits for a running close.
    void animatedCircleOpenWithCompletionBlock(Task completion = {});
    // For a reused cell: the overlay counts as open, and nothing else changes.
    void resetState() { m_overlayState = State::Open; }

    State overlayState() const { return m_overlayState; }
    bool animationInProgress() const { return m_animationInProgress.get(); }
    float currentRadius() const { return m_currentRadius; }
    float radiusForProgress(float) const;
    const std::shared_ptr<Label>& percentageLabel() const { return m_percentageLabel; }
    QString description() const;

    void layoutSubviews() override;

protected:
    void setup() override;

private:
    void setMaskWithRadius(float);
    void animateToRadius(float, Task onFinished);
    void animatePercentageLabelToVisible(bool visible, Task onComplete);
    void showPercentageAndFinish(Task completion);
    void open(Task completion);

    float m_progress = 1;
    float m_currentRadius = 0;
    State m_overlayState = State::Open;
    Property<bool> m_animationInProgress;
    ViewPtr m_overlay;
    std::shared_ptr<ShapeLayer> m_maskingLayer;
    std::shared_ptr<Label> m_percentageLabel;
};

} // namespace lumora
