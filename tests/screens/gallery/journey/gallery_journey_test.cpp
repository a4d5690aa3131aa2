// The whole way in a real window, with the newsstand's pictures: from the stack to full screen and back.
#include "../gallery_host.h"

#include "fixtures/newsstand_fixture.h"
#include "platform/base/frame_clock.h"
#include "support/desktop/desktop_driver.h"

namespace lumora {

namespace {

using Mode = TQGalleryDisplayMode;

// The middle of the window, which is 1024 by 768.
constexpr Point kMiddle{512, 384};

class GalleryJourney : public testing::TestWithParam<size_t>, public NewsstandFixture {
protected:
    // The mode is read only after the frame clock stops, since it may still change while an
    // animation runs. A failed ASSERT leaves just this helper, and the calling test runs on.
    void expectRestIn(Mode mode)
    {
        ASSERT_TRUE(ui.waitFor([] { return !isFrameClockRunning(); }));
        ASSERT_EQ(host.mode(), mode);
    }

    // The window has to show the picture's own colours where its view lies.
    void expectOnScreen(const TQGalleryImageViewController& picture, const Image& version)
    {
        SCOPED_TRACE(picture.imageNumber);
        // version refers to the view's own field, so the wait notices a picture that arrives late.
        // The clock must have stopped as well, or the screenshot could catch a movement halfway.
        ASSERT_TRUE(ui.waitFor([&] { return version && !isFrameClockRunning(); }));
        const QImage screen = ui.screenshot();
        const Rect frame = frameOnScreen(*picture.imageView());
        const QImage shown = screen.copy(frame.toQt().toRect());
        // Shrinking both to 4 by 4 leaves sixteen averaged colours, which evens out differences in
        // scaling. The three channels together may differ by at most 23.
        const auto thumbnail = [](const QImage& image) { return image.scaled(4, 4, {}, Qt::SmoothTransformation); };
        const QImage actual = thumbnail(shown), expected = thumbnail(version.pixels());
        for (int pixel = 0; pixel < 16; ++pixel) {
            const QColor a = actual.pixelColor(pixel % 4, pixel / 4), b = expected.pixelColor(pixel % 4, pixel / 4);
            ASSERT_LT(
                std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()), 24);
        }
    }

    void expectStack()
    {
        expectRestIn(Mode::GalleryClosed);
        const auto& cover = *host.gallery->coverImage();
        expectOnScreen(cover, cover.imageView()->lowRes);
        // Negative insets grow the stack by a point on each side, which leaves room for rounding.
        EXPECT_TRUE(GalleryHost::kStack.insetBy(-1, -1).contains(frameOnScreen(*cover.imageView())));
        EXPECT_EQ(ui.colorAt({900, 600}), Qt::white);
    }

    void expectGrid()
    {
        expectRestIn(Mode::GalleryOpen);
        for (const GalleryPicturePtr& picture : host.gallery->images()) {
            // A picture partly outside the window is passed over, as the screenshot would cut it
            // off.
            if (host.root->bounds().contains(frameOnScreen(*picture->view())))
                expectOnScreen(*picture, picture->imageView()->lowRes);
        }
        EXPECT_EQ(ui.colorAt({20, 400}), Qt::black);
    }

    void expectFullScreen(size_t index)
    {
        expectRestIn(Mode::ShowingBigImage);
        const auto& picture = host.picture(index);
        ASSERT_EQ(host.gallery->determineActiveImage().get(), &picture);
        const Rect frame = frameOnScreen(*picture.imageView());
        EXPECT_TRUE(isNear(frame.center(), kMiddle)) << frame;
        // The picture fits the window by its tighter side: a frame of 1024 by 683 gives 1 and
        // about 0.89, and the larger must be 1.
        EXPECT_NEAR(std::max(frame.width / 1024, frame.height / 768), 1, 0.001f);
        EXPECT_EQ(bool(ui.findText(picture.imageView()->subtitleText)), host.gallery->allowSubtitle());
        if (!host.gallery->allowSubtitle())
            expectOnScreen(picture, picture.imageView()->highRes);
    }

    // ui keeps time by this clock, so the clock is declared before it and destroyed after it.
    ManualClock clock;
    DesktopDriver ui{clock};
    GalleryHost host{GalleryHost::samplePictures(GetParam())};
};

} // namespace

TEST_P(GalleryJourney, PinchesTheStackOpenPagesThroughItAndGathersItBack)
{
    expectStack();
    ui.pinch(GalleryHost::kStack.center(), 60, 280);
    expectGrid();

    ui.pinch(centerOnScreen(*host.picture(0).view()), 50, 250);
    expectFullScreen(0);
    ui.tap(kMiddle);
    expectFullScreen(0);
    for (size_t page = 1; page < GetParam(); ++page) {
        ui.fling({800, 300}, {400, 300});
        expectFullScreen(page);
    }

    ui.pinch(kMiddle, 500, 100);
    expectGrid();

    // The mouse pinches too, with Ctrl held.
    const Point third = centerOnScreen(*host.picture(2).view());
    ui.mouseModifiers = Qt::ControlModifier;
    ui.drag(third, third - Point{240, 0});
    expectStack();
    // The stack closes on the picture that was pinched, so that one becomes the cover.
    EXPECT_EQ(host.gallery->coverImage()->imageNumber, 2u);
    // Two requests for each picture, one for each resolution, so 6 pictures make 12. Grid and
    // stack fetch nothing again on the way back.
    EXPECT_EQ(newsstand.requestCount("/pictures/"), int(2 * GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Pictures, GalleryJourney, testing::Values(6, 12), testing::PrintToStringParamName());

} // namespace lumora
