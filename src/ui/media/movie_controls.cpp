/*
 * Lays playback controls over the film of a shared player and keeps them in step with it. The play
 * button, the slider and the keys act on the player, whose signals for state, loading, position
 * and duration then update the pictures, the texts and the thumb, so no copy of the playback state
 * is kept here. Touches, keys and changes of state also go through setControlsShown, which decides
 * whether the controls are visible and runs the one timer that hides them.
 */
#include "ui/media/movie_controls.h"

#include "core/foundation/localization.h"
#include "platform/media/video_player.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/controls/spinner.h"
#include "platform/ui/view_animation.h"

#include <QKeyEvent>

namespace lumora {

namespace {

constexpr Color kPlateColor = Color::gray(0.1f, 0.8f);
constexpr float kMargin = 14;
constexpr float kBarHeight = 48;
constexpr float kWidestBar = 720;
constexpr float kTimeWidth = 60;
constexpr Size kCornerButtonSize{104, 38};
constexpr double kSecondsBeforeHiding = 3;
constexpr double kSkipSeconds = 5;

void makePlate(View& view)
{
    view.setBackgroundColor(kPlateColor);
    view.layer()->setCornerRadius(10);
}

std::shared_ptr<Label> addText(View& to, float size)
{
    const auto label = to.add<Label>();
    label->setFont(Font::system(size));
    label->setTextColor(Color::white());
    label->setTextAlignment(TextAlignment::Center);
    return label;
}

} // namespace

QString playbackTimeText(double seconds)
{
    // Less than zero counts as zero, and so does NaN, thanks to the order of the arguments to max.
    const int whole = int(std::max(0.0, seconds));
    const int hours = whole / 3600;
    // 3725 seconds give 3725 / 3600 = 1 hour, 62 % 60 = 2 minutes and 5 seconds: 1:02:05.
    return hours > 0 ? QString::asprintf("%d:%02d:%02d", hours, whole / 60 % 60, whole % 60)
                     : QString::asprintf("%d:%02d", whole / 60, whole % 60);
}

MovieControls::MovieControls(std::shared_ptr<VideoPlayer> player)
    : m_player(std::move(player))
{
}

void MovieControls::setup()
{
    View::setup();
    setIdentifier("movie player");
    setBackgroundColor(Color::black());
    layer()->addSublayer(m_player->layer());
    m_spinner = add<Spinner>(SpinnerStyle::WhiteLarge);
    m_failure = addText(*this, 17);
    m_failure->setText(QELLocalizedString("The video cannot be played."));
    addBars();
    // The handlers subscribed here use the bar's controls, so those must exist first.
    followPlayer();
}

void MovieControls::addBars()
{
    m_fullscreenButton = add<Button>(Rect::at({kMargin, kMargin}, kCornerButtonSize));
    m_fullscreenButton->titleLabel()->setFont(Font::boldSystem(15));
    m_fullscreenButton->onTap(lifetime(), [this] { onFullscreenButton(); });
    makePlate(*m_fullscreenButton);

    m_bar = add<View>();
    makePlate(*m_bar);
    m_playButton = m_bar->add<Button>(Rect{4, 0, kBarHeight, kBarHeight});
    m_playButton->setIdentifier("play or pause");
    m_playButton->onTap(lifetime(), [this] { togglePlayback(); });
    m_elapsed = addText(*m_bar, 13);
    m_remaining = addText(*m_bar, 13);

    // Seeking fetches, so the film follows when the thumb is let go; the times follow at once.
    m_slider = m_bar->add<Slider>();
    m_slider->setMinimumTrackTintColor(Color::white());
    m_slider->setMaximumTrackTintColor(Color::gray(1, 0.3f));
    m_slider->addAction(ControlEvent::ValueChanged, lifetime(), [this] { showTime(); });
    // The thumb can be let go beside the slider, so both endings count. Its value is a fraction:
    // 0.25 of a 200 second film seeks to 50.
    merge(m_slider->signalFor(ControlEvent::TouchUpInside), m_slider->signalFor(ControlEvent::TouchUpOutside))
        | subscribe(lifetime(), [this] {
              m_player->seek(m_slider->value() * m_player->duration.get());
              setControlsShown(true);
          });
}

void MovieControls::followPlayer()
{
    m_player->state.signal() | subscribe(lifetime(), [this] { showState(); });
    m_player->isLoading.signal() | subscribe(lifetime(), [this](bool isLoading) {
        isLoading ? m_spinner->startAnimating() : m_spinner->stopAnimating();
        setControlsShown(true);
    });
    merge(m_player->position.signal(), m_player->duration.signal()) | subscribe(lifetime(), [this] {
        const double duration = m_player->duration.get();
        // Without a duration there is nothing to seek in, and nothing to divide by below.
        m_slider->setEnabled(duration > 0);
        // While the thumb is held, the film's own progress must not pull it away.
        if (!m_slider->isTracking())
            m_slider->setValue(duration > 0 ? float(m_player->position.get() / duration) : 0);
        showTime();
    });
}

void MovieControls::setFullscreen(bool isFullscreen)
{
    m_isFullscreen = isFullscreen;
    m_fullscreenButton->setTitle(isFullscreen ? QELLocalizedString("Done") : QELLocalizedString("Full screen"));
}

void MovieControls::layoutSubviews()
{
    const Rect area = bounds();
    m_player->layer()->setFrame(area);
    m_spinner->setCenter(area.center());
    m_failure->setFrame(area);

    // An area 320 wide gives a bar of 292; from 748 on the bar stays at 720.
    const float width = std::min(kWidestBar, area.width - 2 * kMargin);
    m_bar->setFrame({area.midX() - width / 2, area.maxY() - kMargin - kBarHeight, width, kBarHeight});
    m_elapsed->setFrame({kBarHeight, 0, kTimeWidth, kBarHeight});
    m_remaining->setFrame({width - kTimeWidth - 8, 0, kTimeWidth, kBarHeight});
    const float left = m_elapsed->frame().maxX();
    // The slider takes what the times leave: in a bar of 292, from 108 to 224.
    m_slider->setFrame({left, 0, m_remaining->frame().x - left, kBarHeight});
}

void MovieControls::showState()
{
    const PlaybackState state = m_player->state.get();
    m_playButton->setImage(Image::named(state == PlaybackState::Playing ? "gfx_movie_pause" : "gfx_movie_play"));
    m_failure->setHidden(state != PlaybackState::Failed);
    m_player->layer()->setHidden(state == PlaybackState::Failed);
    setControlsShown(true);
}

void MovieControls::showTime()
{
    const double duration = m_player->duration.get();
    // A held thumb previews its own place, though the film is still elsewhere.
    const double position = m_slider->isTracking() ? m_slider->value() * duration : m_player->position.get();
    m_elapsed->setText(playbackTimeText(position));
    // Flooring the position matches the whole seconds of the elapsed time: at 12.7 of 90.4
    // seconds, 0:12 and −1:18 add up to 1:30.
    m_remaining->setText(duration > 0 ? "−" + playbackTimeText(std::round(duration) - std::floor(position)) : "");
}

void MovieControls::togglePlayback()
{
    m_player->state.get() == PlaybackState::Playing ? m_player->pause() : m_player->play();
}

// They only ever hide while there is a moving picture to look at.
void MovieControls::setControlsShown(bool isWanted)
{
    const bool isMoving = m_player->state.get() == PlaybackState::Playing && !m_player->isLoading.get();
    const bool isShown = isWanted || !isMoving || m_slider->isTracking();
    animate({.duration = 0.25, .beginsFromCurrentState = true, .allowsUserInteraction = true}, [&] {
        m_bar->setAlpha(isShown);
        m_fullscreenButton->setAlpha(isShown);
    });
    // Each call restarts the wait, so activity puts off the hiding. If the time runs out during a
    // drag, the slider keeps the controls shown and another wait begins.
    m_hiding.stop();
    if (isShown && isMoving)
        m_hiding.start(kSecondsBeforeHiding, [this] { setControlsShown(false); });
}

void MovieControls::touchesEnded(const Touches& touches)
{
    // Expects at least one touch. If its view is gone, it counts as not on the film.
    const bool isOnFilm = touches.front()->view.lock().get() == this;
    // A touch on the film flips the controls; one on a control keeps them shown.
    setControlsShown(!isOnFilm || m_bar->alpha() == 0);
}

bool MovieControls::keyEvent(const QKeyEvent& event)
{
    // The release of a key is left alone, or Space would toggle twice.
    if (event.type() != QEvent::KeyPress)
        return false;
    if (event.key() == Qt::Key_Space)
        togglePlayback();
    else if (event.key() == Qt::Key_Left || event.key() == Qt::Key_Right)
        m_player->seek(m_player->position.get() + (event.key() == Qt::Key_Left ? -kSkipSeconds : kSkipSeconds));
    else if (event.key() == Qt::Key_Escape && m_isFullscreen)
        onFullscreenButton();
    else
        return false;
    // Reached for the keys handled above; others, and Escape outside full screen, have returned
    // false as unused.
    setControlsShown(true);
    return true;
}

} // namespace lumora
