// The spot that shows the reader where to touch.
#pragma once

#include "platform/base/timer.h"
#include "platform/ui/view.h"

namespace lumora {

class QELTouchIndicatorView final : public View {
public:
    using View::View;
    void draw(QPainter&) override;

protected:
    void setup() override;
};

// Holds a spot in its middle that shrinks into sight again and again, for as long as the view lives.
class QELAnimatedTouchIndicatorView final : public View {
public:
    using View::View;

    void startAnimating();
    const std::shared_ptr<QELTouchIndicatorView>& touchIndicatorView() const { return m_touchIndicatorView; }

protected:
    void setup() override;

private:
    std::shared_ptr<QELTouchIndicatorView> m_touchIndicatorView;
    Timer m_pause;
};

// A filled circle in a white ring, with an icon on it.
class QELCircleView final : public View {
public:
    using View::View;

    static constexpr Color colorForBackground() { return Color::hex(0x47b5f9); }

    void setCircleColor(Color);
    const ViewPtr& iconView() const { return m_iconView; }
    void setIconView(ViewPtr);
    void draw(QPainter&) override;

private:
    Color m_circleColor;
    ViewPtr m_iconView;
};

} // namespace lumora
