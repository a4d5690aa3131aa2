// The movie player, the share sheet and the print dialog.
#include "platform/media/printing/print_dialog.h"
#include "showcase/stage.h"
#include "ui/media/movie_player_view_controller.h"
#include "ui/media/share_helper.h"
#include "ui/media/window_view.h"

namespace lumora {

namespace {

// Plays a movie in a window view of its own and answers for the player as its fullscreen delegate.
// The player always counts as being in fullscreen, so a request to go there is simply reported as
// done.
class Cinema final : public HXMoviePlayerViewControllerFullscreenDelegate {
public:
    static void play(Stage& stage, const QString& url)
    {
        const auto cinema = std::make_shared<Cinema>();
        // The empty task does nothing when it runs. It is there to own the delegate until the
        // stage's lifetime ends, whatever the player itself keeps hold of.
        stage.lifetime().add([cinema] {});
        const auto player = make<HXMoviePlayerViewController>(url);
        player->setFullscreenDelegate(cinema);
        const auto windowView = HXWindowView::addToKeyWindow();
        windowView->setSupportedInterfaceOrientations(kLandscapeOrientations);
        windowView->addSubviewAndFillBounds(player->view());
        windowView->setController(player);
        Application::shared().setStatusBarHidden(true);
    }

    void doneButtonTappedInMoviePlayer(HXMoviePlayerViewController& player, Task onDone) override
    {
        // The cast holds only because play() puts the player's view directly into an HXWindowView.
        // Any view placed between the two would break it. The player's own task is handed on to
        // the slide.
        static_cast<HXWindowView*>(player.view()->superview())->slideDownSubviewsAndRemoveFromSuperview(onDone);
        Application::shared().setStatusBarHidden(false);
    }
    void goFullscreenButtonTappedInMoviePlayer(HXMoviePlayerViewController&, Task onDone) override { onDone(); }
    bool isMoviePlayerInFullscreen(HXMoviePlayerViewController&) override { return true; }
};

const Exhibit kMoviePlayer("movie-player", [](Stage& stage) { Cinema::play(stage, stage.newsstand().videoUrl()); });

const Exhibit kSharing("sharing", [](Stage& stage) {
    const auto share = QELShareDO::shareDOWithURLString(stage.newsstand().siteUrl(), "Dagens forside");
    const auto button = stage.cell("Sharing a web page").add<DialogButton>(Rect{66, 20, 100, 44}, "Del");
    // The button is captured by reference as the anchor, so it has to outlive the tap handler,
    // which is bound to the stage's lifetime.
    const auto open = [share, &anchor = *button] { QELShareHelper::displayShareModalWithShareObject(share, anchor); };
    button->onTap(stage.lifetime(), open);
    // The sheet also opens at once, without waiting for a tap.
    open();
});

const Exhibit kPrinting(
    "printing", [](Stage& stage) { PrintDialog::presentIn(*stage.screen().view(), stage.newsstand().pdfUrl()); });

} // namespace

} // namespace lumora
