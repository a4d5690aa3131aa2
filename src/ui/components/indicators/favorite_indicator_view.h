// The star on a favourite issue's cover. Shown with animation, it pops up and throws a ring of small stars.
#pragma once

#include "platform/base/timer.h"
#include "platform/ui/view.h"

namespace lumora {

class ImageView;

class QELFavoriteIndicatorView final : public View {
public:
    enum class State { Normal = 0, Failed = 1 };

    using View::View;

    static constexpr Color normalColor() { return Color::hex(0x47b5f9); }
    static constexpr Color failedColor() { return Color::hex(0xd0071b); }

    int numberOfStarsInSparkle = 15;

    // It starts hidden.
    void setStarVisible(bool visible, bool animated);
    State starState() const { return m_starState; }
    void setState(State);
    void setIconColor(Color);
    void sparkle();
    const std::shared_ptr<ImageView>& starImageView() const { return m_starImageView; }

protected:
    void setup() override;

private:
    void popUp();
    void shrinkAway();
    Transform3D transformForStarAtIndex(int) const;

    std::shared_ptr<ImageView> m_starImageView;
    State m_starState = State::Normal;
    std::optional<Color> m_iconColor;
    Timer m_sparkleTimer;
    // Counts the calls without animation, so that a spring which one of them removed starts nothing.
    int m_resets = 0;
};

} // namespace lumora
