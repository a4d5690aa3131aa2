// Real playback from the newsstand, in a real window and in real time.
#include "newsstand/newsstand.h"
#include "platform/base/device.h"
#include "platform/media/video_player.h"
#include "platform/reactive/operators.h"
#include "platform/ui/controls/slider.h"
#include "support/desktop/desktop_driver.h"
#include "support/recorder.h"
#include "ui/media/movie_controls.h"
#include "ui/media/movie_player_view_controller.h"
#include "ui/media/window_view.h"

#include <gtest/gtest.h>

namespace lumora {

namespace {

// Plays the part of the screen that opened the player: Done slides the window view away, and the
// player always counts as being in fullscreen.
struct Presenter : HXMoviePlayerViewControllerFullscreenDelegate {
    void doneButtonTappedInMoviePlayer(HXMoviePlayerViewController& player, Task onDone) override
    {
        ++doneCount;
        // The player must sit in a window view, as the one found is used straight away.
        HXWindowView::firstActiveWindowViewPassingTest([&](HXWindowView& view) {
            return view.controller().get() == &player;
        })->slideDownSubviewsAndRemoveFromSuperview(onDone);
    }
    void goFullscreenButtonTappedInMoviePlayer(HXMoviePlayerViewController&, Task onDone) override { onDone(); }
    bool isMoviePlayerInFullscreen(HXMoviePlayerViewController&) override { return true; }

    int doneCount = 0;
};

class MoviePlayerTest : public testing::Test {
protected:
    // The comma expression sets the device kind before the driver, and thus before the window and
    // all later members, is built. The clock is declared ahead of the driver because the driver
    // takes it.
    explicit MoviePlayerTest(DeviceKind kind = DeviceKind::Tablet)
        : ui((Device::setKind(kind), clock))
    {
        newsstand.start();
    }

    // The callback runs once the player is on screen but before any waiting, so a subscription
    // made there misses no early position.
    void show(
        const QString& url, const Task& beforeTimePasses = [] {})
    {
        const auto controller = make<HXMoviePlayerViewController>(url);
        controller->setFullscreenDelegate(presenter);
        const auto windowView = HXWindowView::addToKeyWindow();
        windowView->setSupportedInterfaceOrientations(InterfaceOrientation::LandscapeLeft);
        windowView->addSubviewAndFillBounds(controller->view());
        windowView->setController(controller);
        // Held weakly, so that the test itself does not keep the controller alive and tapDone()
        // can see it go.
        shown = controller;
        beforeTimePasses();
        ui.wait(0.5);
    }
    // Only valid between show() and tapDone(), while the controller exists.
    VideoPlayer& player() { return shown.lock()->player(); }
    bool reaches(PlaybackState state)
    {
        return waitUntil([&] { return player().state.get() == state; });
    }
    // The film runs in real time, so on a busy machine it could be over before the test looked.
    void pauseNearTheStart()
    {
        // Pauses once per call: after take(1) a later play() runs on. The limit of 6 seconds
        // leaves out positions near the end of the film, so a call made after it has finished
        // waits for the next start.
        player().position.signal() | filter([](double seconds) { return seconds > 0 && seconds < 6; }) | take(1)
            | subscribe(player().lifetime(), [this](double) { player().pause(); });
    }
    void tapDone()
    {
        ui.tap(*ui.findText("Ferdig"));
        // A second way of leaving, pressed while the first is still sliding away; it must not
        // count as another Done.
        ui.pressKey(Qt::Key_Escape);
        ui.wait(0.5);
        // Nothing may hold on to the controller once the window view is gone.
        EXPECT_TRUE(shown.expired());
    }

    Newsstand newsstand;
    ManualClock clock;
    DesktopDriver ui;
    const WindowPtr window = showInWindow(make<View>());
    const std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    const Recorder<Unit> finishes{kMoviePlayerPlaybackDidFinishNotification.signal()};
    std::weak_ptr<HXMoviePlayerViewController> shown;
};

// Passes the kind through the base constructor because the window is built there.
class PhoneMoviePlayerTest : public MoviePlayerTest {
protected:
    PhoneMoviePlayerTest()
        : MoviePlayerTest(DeviceKind::Phone)
    {
    }
};

} // namespace

TEST_F(MoviePlayerTest, PlaysPausesSeeksAndFinishes)
{
    show(newsstand.videoUrl(), [&] { pauseNearTheStart(); });
    ASSERT_TRUE(waitUntil([&] { return player().position.get() > 0 && player().duration.get() > 0; }));
    EXPECT_EQ(player().state.get(), PlaybackState::Paused);
    // A light pixel shows that a film picture is drawn, not just a black background.
    ASSERT_TRUE(ui.waitFor([&] { return ui.colorAt({512, 150}).lightness() > 100; }));

    const auto slider = ui.find<Slider>();
    const Rect track = frameOnScreen(*slider);
    // Drags from the middle of the thumb to 80 percent of the track; the seek may miss that by 5
    // percent of the film.
    ui.drag(
        slider->convertPointTo(slider->thumbRect().center(), nullptr), {track.x + track.width * 0.8f, track.midY()});
    ASSERT_TRUE(waitUntil([&] { return std::abs(player().position.get() / player().duration.get() - 0.8) < 0.05; }));
    EXPECT_TRUE(ui.findText("0:06"));

    player().play();
    // The same key pauses a playing film and, further down, starts a finished one again.
    ui.pressKey(Qt::Key_Space);
    EXPECT_EQ(player().state.get(), PlaybackState::Paused);
    ui.tap(*ui.find("play or pause"));
    ASSERT_TRUE(reaches(PlaybackState::Finished));
    EXPECT_EQ(finishes.values().size(), 1u);

    // Has to be subscribed before the key restarts the film, or the opening seconds could pass
    // unseen.
    pauseNearTheStart();
    ui.pressKey(Qt::Key_Space);
    ASSERT_TRUE(reaches(PlaybackState::Paused));
    tapDone();
    EXPECT_EQ(presenter->doneCount, 1);
}

TEST_F(MoviePlayerTest, SaysWhenAFilmCannotBePlayed)
{
    // In turn: a file that is not there, 9000 bytes that are no film, a server that does not
    // answer, a device that never ends, and no address at all.
    for (const QString& url : {newsstand.url("/video/missing.avi"), newsstand.serve("/text.mp4", QByteArray(9000, 'x')),
             QString("http://127.0.0.1:1/film.avi"), QString("file:///dev/zero"), QString()}) {
        SCOPED_TRACE(url.toStdString());
        show(url);
        ASSERT_TRUE(reaches(PlaybackState::Failed));
        EXPECT_TRUE(ui.findText("Videoen kan ikke spilles av."));
        // Each round takes its player down, so the next show() starts afresh.
        tapDone();
    }
    // A failure must not be reported as a finished film.
    EXPECT_TRUE(finishes.values().empty());
}

TEST_F(MoviePlayerTest, PlayTriesAgainAfterAFailure)
{
    newsstand.addFault({.pattern = "/video/"});
    show(newsstand.videoUrl());
    ASSERT_TRUE(reaches(PlaybackState::Failed));
    newsstand.clearFaults();
    // Play has to load the film again, since the first attempt left nothing to resume.
    ui.tap(*ui.find("play or pause"));
    EXPECT_TRUE(waitUntil([&] { return player().position.get() > 0; }));
    EXPECT_FALSE(ui.findText("Videoen kan ikke spilles av."));
    tapDone();
}

TEST_F(PhoneMoviePlayerTest, TurnsTheScreenWhileItIsUpAndCanBeLeftWhileLoading)
{
    // The held reply keeps the film loading for the whole test, so Done is pressed in that state.
    newsstand.addFault({.pattern = "/video/", .kind = NewsstandFault::Kind::Hold});
    show(newsstand.videoUrl());
    // The player lies 568 by 320 in a window that keeps its upright 320 by 568, so it is the
    // screen that turns.
    EXPECT_EQ(frameOnScreen(*ui.find("movie player")), (Rect{0, 0, 568, 320}));
    EXPECT_EQ(ui.find("movie player")->convertPointTo({10, 20}, nullptr), (Point{10, 20}));
    EXPECT_EQ(window->bounds(), (Rect{0, 0, 320, 568}));
    tapDone();
    EXPECT_EQ(Screen::main().bounds(), (Rect{0, 0, 320, 568}));
    EXPECT_EQ(window->frame(), Screen::main().bounds());
}

TEST(PlaybackTime, HasHoursOnlyWhenItNeedsThem)
{
    // The fraction is dropped, not rounded: 754 is 12 * 60 + 34, while 755 would read 12:35.
    EXPECT_EQ(playbackTimeText(754.9), "12:34");
    // 3600 + 2 * 60 + 3. With hours in front, the minutes are padded to two digits.
    EXPECT_EQ(playbackTimeText(3723), "1:02:03");
}

} // namespace lumora
