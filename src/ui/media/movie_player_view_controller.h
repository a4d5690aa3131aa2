// Plays a film from a web address, with controls of its own. It plays while its view is in a window.
// Space plays and pauses, the arrows skip, and Escape is the done button.
#pragma once

#include "platform/reactive/notification.h"
#include "platform/ui/view_controller.h"

namespace lumora {

class HXMoviePlayerViewController;
class MovieControls;
class VideoPlayer;

// A film has played to its end. One that cannot be played posts nothing: its player stays up and says so.
inline constexpr Notification<> kMoviePlayerPlaybackDidFinishNotification{"MoviePlayerPlaybackDidFinishNotification"};

class HXMoviePlayerViewControllerFullscreenDelegate {
public:
    virtual ~HXMoviePlayerViewControllerFullscreenDelegate() = default;

    // Both run `onDone` once they have moved the player.
    virtual void doneButtonTappedInMoviePlayer(HXMoviePlayerViewController&, Task onDone) = 0;
    virtual void goFullscreenButtonTappedInMoviePlayer(HXMoviePlayerViewController&, Task onDone) = 0;
    virtual bool isMoviePlayerInFullscreen(HXMoviePlayerViewController&) = 0;
};

class HXMoviePlayerViewController final : public ViewController {
public:
    explicit HXMoviePlayerViewController(QString contentURL);
    ~HXMoviePlayerViewController() override;

    const QString& contentURL() const { return m_contentURL; }
    VideoPlayer& player() const { return *m_player; }

    // In full screen the player has a done button, and otherwise one that asks for full screen.
    void setFullscreenDelegate(std::weak_ptr<HXMoviePlayerViewControllerFullscreenDelegate>);

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    void setup() override;
    void loadView() override;

private:
    void leaveOrEnterFullscreen();
    void showFullscreenState();

    const QString m_contentURL;
    std::shared_ptr<VideoPlayer> m_player;
    std::shared_ptr<MovieControls> m_controls;
    std::weak_ptr<HXMoviePlayerViewControllerFullscreenDelegate> m_fullscreenDelegate;
    bool m_isMoving = false;
};

} // namespace lumora
