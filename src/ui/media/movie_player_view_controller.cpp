/*
 * Owns a player and its controls and ties them to the life of the screen and to a fullscreen
 * delegate. The film starts when the view is about to appear, and pauses when it is about to
 * disappear or the app goes to the background. The corner button asks the delegate to move the
 * player, and its title is then set from the delegate's answer.
 */
#include "ui/media/movie_player_view_controller.h"

#include "platform/base/device.h"
#include "platform/media/video_player.h"
#include "platform/reactive/app_events.h"
#include "ui/media/movie_controls.h"

namespace lumora {

HXMoviePlayerViewController::HXMoviePlayerViewController(QString contentURL)
    : m_contentURL(std::move(contentURL))
    , m_player(make<VideoPlayer>(m_contentURL))
{
}

HXMoviePlayerViewController::~HXMoviePlayerViewController() = default;

void HXMoviePlayerViewController::setup()
{
    ViewController::setup();
    m_player->state.signal() | subscribe(lifetime(), [](PlaybackState state) {
        if (state == PlaybackState::Finished)
            kMoviePlayerPlaybackDidFinishNotification.post();
    });
    kApplicationDidEnterBackgroundNotification.signal() | subscribe(lifetime(), [this] { m_player->pause(); });
}

void HXMoviePlayerViewController::loadView()
{
    m_controls = make<MovieControls>(m_player);
    m_controls->setFrame(Rect::ofSize(Device::screenSize()));
    m_controls->onFullscreenButton = guarded(this, [this] { leaveOrEnterFullscreen(); });
    setView(m_controls);
    // The delegate may have been set before there were controls to show it.
    showFullscreenState();
}

void HXMoviePlayerViewController::setFullscreenDelegate(
    std::weak_ptr<HXMoviePlayerViewControllerFullscreenDelegate> delegate)
{
    m_fullscreenDelegate = std::move(delegate);
    showFullscreenState();
}

void HXMoviePlayerViewController::viewWillAppear(bool) { m_player->play(); }

void HXMoviePlayerViewController::viewDidAppear(bool) { m_controls->becomeFirstResponder(); }

void HXMoviePlayerViewController::viewWillDisappear(bool) { m_player->pause(); }

void HXMoviePlayerViewController::showFullscreenState()
{
    const auto delegate = m_fullscreenDelegate.lock();
    if (m_controls)
        m_controls->setFullscreen(delegate && delegate->isMoviePlayerInFullscreen(*this));
}

void HXMoviePlayerViewController::leaveOrEnterFullscreen()
{
    const auto delegate = m_fullscreenDelegate.lock();
    // The flag drops further taps until didMove runs. It is set before the delegate is called,
    // since that may finish at once, and stays unset without a delegate.
    if (!delegate || std::exchange(m_isMoving, true))
        return;
    const auto didMove = guarded(this, [this] {
        m_isMoving = false;
        showFullscreenState();
    });
    if (!delegate->isMoviePlayerInFullscreen(*this))
        return delegate->goFullscreenButtonTappedInMoviePlayer(*this, didMove);
    // On the way out the film pauses first; on the way in it keeps playing.
    m_player->pause();
    delegate->doneButtonTappedInMoviePlayer(*this, didMove);
}

} // namespace lumora
