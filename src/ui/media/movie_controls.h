// The face of the movie player: the film, and over it the controls, which get out of the way while it plays.
#pragma once

#include "platform/base/timer.h"
#include "platform/ui/view.h"

namespace lumora {

class Button;
class Label;
class Slider;
class Spinner;
class VideoPlayer;

// "0:07", "12:34" or "1:02:03".
QString playbackTimeText(double seconds);

class MovieControls final : public View {
public:
    explicit MovieControls(std::shared_ptr<VideoPlayer>);

    // The button in the corner, which leaves full screen or asks for it.
    Task onFullscreenButton;
    void setFullscreen(bool);

    void layoutSubviews() override;
    void touchesBegan(const Touches&) override {}
    void touchesEnded(const Touches&) override;
    bool wheelTurned(const WheelEvent&) override { return true; }
    bool keyEvent(const QKeyEvent&) override;

protected:
    void setup() override;

private:
    void addBars();
    void followPlayer();
    void showState();
    void showTime();
    void togglePlayback();
    void setControlsShown(bool);

    const std::shared_ptr<VideoPlayer> m_player;
    bool m_isFullscreen = false;
    Timer m_hiding;

    std::shared_ptr<Button> m_fullscreenButton;
    ViewPtr m_bar;
    std::shared_ptr<Button> m_playButton;
    std::shared_ptr<Label> m_elapsed;
    std::shared_ptr<Slider> m_slider;
    std::shared_ptr<Label> m_remaining;
    std::shared_ptr<Spinner> m_spinner;
    std::shared_ptr<Label> m_failure;
};

} // namespace lumora
