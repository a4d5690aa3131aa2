// The issue's cover as the first screenful above its cards, with an arrow that pulses to say that there is more below.
#pragma once

#include "core/services/models/issue_model.h"
#include "ui/components/remote_image_view.h"

namespace lumora {

class QELArrow;

class QELTableOfContentsIssueCover final : public QELImageView {
public:
    QELTableOfContentsIssueCover(IssueModelPtr, const Rect& frame);

    // On the area around the arrow. It has no action until the owner adds one.
    const GestureRecognizerPtr& arrowTapRecognizer() const { return m_arrowTapRecognizer; }
    const std::shared_ptr<QELArrow>& arrowView() const { return m_arrowView; }

    // Does nothing while a pulse is waiting or running.
    void showPulsatingArrowWithDelay(double delay);
    void hidePulsatingArrow();

protected:
    void setup() override;

private:
    void setupContainerViewAndArrowView();

    const IssueModelPtr m_model;
    GestureRecognizerPtr m_arrowTapRecognizer;
    std::shared_ptr<QELArrow> m_arrowView;
    std::optional<Lifetime> m_pulse;
};

} // namespace lumora
