/*
 * Checks a view that has a small and a large version of one picture: which is fetched, which can
 * be seen, and what appears while one is slow or has failed. The newsstand fixture counts requests
 * and can hold or spoil the answers. Tests wait for a version to arrive, then let the clock run
 * until the fades have ended.
 */
#include "screens/gallery/image_view.h"

#include "fixtures/newsstand_fixture.h"
#include "gallery_host.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/spinner.h"
#include "support/log_capture.h"

namespace lumora {

namespace {

using Mode = TQGalleryImageDisplayMode;
using Fault = NewsstandFault::Kind;

class GalleryImageViewTest : public testing::Test, public NewsstandFixture {
protected:
    GalleryImageViewTest()
    {
        view->supplyURLBig(
            newsstand.url("/pictures/city-1_64x36.jpg"), newsstand.url("/pictures/city-1_32x18.jpg"), {320, 180});
        view->setFrame({100, 100, 320, 180});
        root->addSubview(view);
    }

    // The widths in pixels of the versions that can be seen, back to front.
    std::vector<float> shownWidths() const
    {
        std::vector<float> widths;
        for (const auto& version :
            ui.findAll<ImageView>([&](ImageView& each) { return each.superview() == view.get(); }))
            widths.push_back(version->image().size().width);
        return widths;
    }

    ManualClock clock;
    UiDriver ui{clock};
    const ViewPtr root = make<View>(Rect{0, 0, 1024, 768});
    const WindowPtr window = showInWindow(root);
    const std::shared_ptr<TQGalleryImageView> view = make<TQGalleryImageView>();
};

} // namespace

TEST_F(GalleryImageViewTest, FetchesEachVersionOnceAndEndsWithOnlyTheWantedOne)
{
    // The second round repeats the switches with both versions at hand: the large one's count is 0
    // in round 0 and 1 in round 1, and the total stays 2.
    for (int round = 0; round < 2; ++round) {
        view->setDisplayMode(Mode::LowRes);
        ASSERT_TRUE(waitUntil([&] { return bool(view->lowRes); }));
        ui.wait(1.5);
        EXPECT_EQ(shownWidths(), std::vector{32.f});
        EXPECT_EQ(newsstand.requestCount("64x36"), round);

        view->setDisplayMode(Mode::HighRes);
        ASSERT_TRUE(waitUntil([&] { return bool(view->highRes); }));
        ui.wait(0.4);
        EXPECT_EQ(shownWidths(), (std::vector{32.f, 64.f}));
        ui.wait(1);
        EXPECT_EQ(shownWidths(), std::vector{64.f});
        EXPECT_FALSE(ui.find<Spinner>());
    }
    EXPECT_EQ(newsstand.requestCount("/pictures/"), 2);

    // A change of mind leaves no half-faded small version on top.
    view->setDisplayMode(Mode::LowRes);
    ui.wait(0.1);
    view->setDisplayMode(Mode::HighRes);
    ui.wait(1);
    EXPECT_EQ(shownWidths(), std::vector{64.f});
}

TEST_F(GalleryImageViewTest, SpinsForASlowLargeVersionOnlyWhileItIsWanted)
{
    newsstand.addFault({.pattern = "64x36", .kind = Fault::Hold});
    // The large answer is held back, so the small version stays up with a spinner. Going back to
    // LowRes must remove the spinner, and the large version that arrives later must not be shown.
    view->setDisplayMode(Mode::LowRes);
    view->setDisplayMode(Mode::HighRes);
    ASSERT_TRUE(waitUntil([&] { return bool(view->lowRes); }));
    ui.wait(2);
    EXPECT_TRUE(ui.find<Spinner>());
    EXPECT_EQ(shownWidths(), std::vector{32.f});

    for (const Mode mode : {Mode::LowRes, Mode::HighRes, Mode::LowRes})
        view->setDisplayMode(mode);
    ui.wait(2);
    EXPECT_FALSE(ui.find<Spinner>());

    newsstand.clearFaults();
    ASSERT_TRUE(waitUntil([&] { return bool(view->highRes); }));
    ui.wait(1);
    EXPECT_EQ(shownWidths(), std::vector{32.f});
}

TEST_F(GalleryImageViewTest, AFailedVersionIsReloadedByItsButtonInsideTheGallery)
{
    const LogCapture quiet;
    // Set before the host is built, so that the picture's first request already fails.
    newsstand.addFault({.pattern = "/pictures/"});
    const GalleryHost host(GalleryHost::samplePictures(1));
    // The version is taken by reference, so the wait sees the image that the reload stores in the
    // view.
    const auto reload = [&](const Image& version) {
        newsstand.clearFaults();
        const auto button = ui.find<Button>();
        ASSERT_TRUE(button);
        ui.tap(*button);
        ASSERT_TRUE(ui.waitFor([&] { return bool(version); }));
        ui.wait(2);
        EXPECT_FALSE(ui.find<Button>());
    };
    // The two seconds pass only if a button turned up; the comma then makes the result true.
    const auto fails = [&] { return ui.waitFor([&] { return ui.find<Button>(); }) && (ui.wait(2), true); };

    ASSERT_TRUE(fails());
    reload(host.picture(0).imageView()->lowRes);
    // The button lies on the stack, and its tap must not open the gallery as well.
    EXPECT_EQ(host.mode(), TQGalleryDisplayMode::GalleryClosed);

    newsstand.addFault({.pattern = "/pictures/", .kind = Fault::Garbage});
    ui.tap(GalleryHost::kStack.center());
    ui.wait(3);
    ui.tap(*host.picture(0).view());
    ASSERT_TRUE(fails());
    reload(host.picture(0).imageView()->highRes);
    // Two requests for each size: the one that failed and the reload.
    EXPECT_EQ(newsstand.requestCount("fjord-1_320x180"), 2);
    EXPECT_EQ(newsstand.requestCount("fjord-1_1024x576"), 2);
}

TEST_F(GalleryImageViewTest, DarkensAndCastsAShadow)
{
    root->setBackgroundColor(Color::white());
    view->setBackgroundColor(Color::white());
    // Half black over white gives about 128. The view ends at y 280, so the point at y 281 shows
    // its shadow on the white root.
    view->tintBlack(0.5f);
    view->setDropShadowOpacity(0.5f);
    EXPECT_NEAR(ui.colorAt({200, 200}).red(), 128, 2);
    EXPECT_LT(ui.colorAt({200, 281}).red(), 200);

    // An overshoot asks for less than nothing.
    view->tintBlack(-0.01f);
    view->setDropShadowOpacity(-0.01f);
    EXPECT_EQ(ui.colorAt({200, 200}), Qt::white);
    EXPECT_EQ(ui.colorAt({200, 281}), Qt::white);
    EXPECT_TRUE(view->clipsToBounds());
}

} // namespace lumora
