// Opens content over the app: the browser, a game or an article as a modal, an issue on the stack, a film over all.
// The same browser, game or article is not opened twice on top of itself. Main thread only.
#pragma once

#include "platform/base/orientation.h"
#include "screens/webcontent/web_content_presenter.h"
#include "ui/media/movie_player_view_controller.h"

namespace lumora {

class HXWindowView;

// An address that isOpenableContentAddress() refuses is logged, and opens nothing.
class QELApplicationModalsHelper final : public Object,
                                         public WebContentPresenter,
                                         public HXMoviePlayerViewControllerFullscreenDelegate {
public:
    static QELApplicationModalsHelper& sharedInstance();

    bool routeURL(const QString& url) override;
    void showBrowserWithURL(const QString& url, const QString& title) override;
    void showBrowserWithHTMLString(const QString& html, const QString& baseURL, const QString& title) override;
    void showGameWithURL(const QString& url, const QString& title, RefererInfoPtr) override;

    static OrientationMask defaultOrientationsForVideo();
    // Without a network, an alert says so instead.
    void showVideoWithURL(const QString& url, OrientationMask = defaultOrientationsForVideo());

    // Pushes the issue's table of contents, which goes on to the article unless that id is empty.
    void openPublicationWithId(const QString& publicationId, const QString& issueId, const QString& articleId);
    void openArticleWithId(const QString& articleId);

    void doneButtonTappedInMoviePlayer(HXMoviePlayerViewController&, Task onDone) override;
    void goFullscreenButtonTappedInMoviePlayer(HXMoviePlayerViewController&, Task onDone) override;
    bool isMoviePlayerInFullscreen(HXMoviePlayerViewController&) override { return true; }

private:
    static void takeDownPlayerIn(HXWindowView&, Task onDone);

    // Waits for the end of the film that was started last.
    Lifetime m_movieObserver;
};

// Whether the browser, a game or a film may be opened at the address. Logs why not.
bool mayOpenContentAt(const QString& url);

} // namespace lumora
