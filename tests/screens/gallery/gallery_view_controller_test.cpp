/*
 * Drives a gallery with touches on a manual clock and checks where its pictures come to rest:
 * stacked on the host's page, spread in a grid, or one at a time in a pager. A test typically
 * builds a host with show or showGrid, makes gestures, lets time pass and calls expectGridAtRest
 * or expectStackAtRest. Some tests hold the touches down to look at the state in between.
 */
#include "gallery_host.h"

#include "fixtures/newsstand_fixture.h"
#include "kits/animation/value_bouncer.h"
#include "platform/ui/controls/label.h"
#include "screens/gallery/big_image_scroll_view_controller.h"
#include "screens/gallery/image_subtitles.h"

#include <gmock/gmock.h>

#include <random>

namespace lumora {

namespace {

using Mode = TQGalleryDisplayMode;

constexpr Point kMiddle{512, 384};
// Between the first two columns and the first two rows.
constexpr Point kBetweenPictures{348, 240};
// Longer than a bounce and the settling after it.
constexpr double kRest = 4;

class GalleryTest : public testing::Test, public NewsstandFixture {
protected:
    // Pictures 1600 wide with those heights. They all have the same small file, as only their shapes matter here.
    void show(const std::vector<unsigned>& heights)
    {
        std::vector<ImageProtocolPtr> pictures;
        for (const unsigned height : heights) {
            pictures.push_back(std::make_shared<QELPresizedImages>(
                std::vector<QELPresizedImage>{{1600, height, newsstand.url("/pictures/fjord-1_32x18.jpg")}}));
        }
        // A second call in one test destroys the former host, so the raw gallery pointer has to be
        // taken anew right after.
        host.emplace(std::move(pictures));
        gallery = host->gallery.get();
        for (const GalleryPicturePtr& each : gallery->images())
            each->imageView()->subtitleText = QString("Bilde %1").arg(each->imageNumber);
    }
    // 1600 by 900 becomes 1024 by 576 on the full screen, with (768 - 576) / 2 = 96 above it.
    // Later tests expect that frame.
    void show(size_t count) { show(std::vector<unsigned>(count, 900)); }

    void showGrid(size_t count)
    {
        show(count);
        ui.tap(GalleryHost::kStack.center());
        ui.wait(kRest);
        ASSERT_EQ(mode(), Mode::GalleryOpen);
    }

    void open(size_t index)
    {
        ui.tap(*picture(index).view());
        ui.wait(2);
        ASSERT_EQ(mode(), Mode::ShowingBigImage);
    }

    void turnPage()
    {
        ui.fling({800, 300}, {400, 300});
        ui.wait(1.5);
    }

    void expectGridAtRest()
    {
        EXPECT_EQ(mode(), Mode::GalleryOpen);
        // Cells are fixed in the grid's content, so the scroll offset is taken off to get their
        // place on the screen.
        for (const GalleryPicturePtr& each : gallery->getImagesInViewAndManageVisibility()) {
            SCOPED_TRACE(each->imageNumber);
            const Rect cell
                = Rect::around(each->originalCenter - grid().contentOffset(), each->originalImageFrame.size());
            EXPECT_PRED2(isNearRect, frameOnScreen(*each->view()), cell);
            EXPECT_EQ(each->view()->superview(), &grid());
            EXPECT_EQ(each->view()->alpha(), 1);
            EXPECT_FALSE(each->view()->isHidden() || each->isBeingManipulated());
        }
    }

    void expectStackAtRest()
    {
        EXPECT_EQ(mode(), Mode::GalleryClosed);
        EXPECT_EQ(gallery->view()->superview(), host->page.get());
        EXPECT_PRED2(isNearRect, frameOnScreen(*gallery->view()), GalleryHost::kStack);
        EXPECT_LT((centerOnScreen(*gallery->coverImage()->view()) - GalleryHost::kStack.center()).length(), 0.1f);
    }

    // EXPECT_PRED2 cannot choose between the two overloads of isNear, so this gives it a single
    // name.
    static bool isNearRect(const Rect& a, const Rect& b) { return isNear(a, b); }
    Mode mode() const { return host->mode(); }
    TQGalleryImageViewController& picture(size_t index) const { return host->picture(index); }
    ScrollView& grid() const { return *gallery->scrollViewHandler(); }
    ScrollView& pager() const { return static_cast<ScrollView&>(*gallery->bigImageScrollViewController()->view()); }

    ManualClock clock;
    UiDriver ui{clock};
    // Declared after the clock and the driver, and so destroyed before them.
    std::optional<GalleryHost> host;
    TQGalleryViewController* gallery = nullptr;
};

} // namespace

// Three columns of 288 with gaps of 40 fill 1024, and rows of 150.4 have gaps of 60. Picture 5 is
// in column 2 of row 1: 40 + 2 * 328 = 696 and 60 + 210.4 = 270.4. Picture 1 is limited by the
// width, 288 * 400 / 1600 = 72, and picture 2 by the height. Ten pictures need four rows: 60 + 4 *
// 210.4 = 901.6, the expected content height.
TEST_F(GalleryTest, FitsEachPictureIntoItsCell)
{
    // The last has no height, and so no aspect.
    show({900, 400, 1600, 900, 900, 900, 900, 900, 900, 0});
    EXPECT_PRED2(isNearRect, picture(0).originalFrame, (Rect{40, 60, 288, 150.4f}));
    EXPECT_PRED2(isNearRect, picture(5).originalFrame, (Rect{696, 270.4f, 288, 150.4f}));
    EXPECT_PRED2(isNearRect, picture(1).view()->bounds(), (Rect{0, 0, 288, 72}));
    EXPECT_PRED2(isNearRect, picture(2).view()->bounds(), (Rect{0, 0, 150.4f, 150.4f}));
    EXPECT_PRED2(isNearRect, picture(9).view()->bounds(), (Rect{0, 0, 288, 150.4f}));
    EXPECT_NEAR(grid().contentSize().height, 1.2f * 768 - 20, 0.01f);
}

// Number 4 is in the middle of the lower row. Numbers 3 and 5 both share its shape, and the lower
// number is expected beneath it.
TEST_F(GalleryTest, StacksTheMiddlePictureOnTheOneMostLikeIt)
{
    show({900, 400, 1500, 1600, 1600, 1600});
    EXPECT_EQ(gallery->coverImage()->imageNumber, 4u);
    EXPECT_EQ(gallery->underCoverImage()->imageNumber, 3u);
    expectStackAtRest();

    const Rect cover = frameOnScreen(*picture(4).view());
    const Rect under = frameOnScreen(*picture(3).view());
    EXPECT_TRUE(GalleryHost::kStack.contains(cover));
    EXPECT_NEAR(under.width - cover.width, 20, 0.1f);
    // The depths are compared by position, so they also fix the order of imagesInView: the first
    // at 0, the second half a step behind, the rest in whole steps.
    std::vector<float> depths;
    for (const GalleryPicturePtr& each : gallery->imagesInView()) {
        depths.push_back(each->view()->transform().m43);
        if (!each->underCoverImage)
            EXPECT_TRUE(cover.insetBy(-0.1f, -0.1f).contains(frameOnScreen(*each->view())));
    }
    EXPECT_THAT(depths, testing::Pointwise(testing::FloatNear(0.001f), {0.f, -0.5f, -1.f, -2.f, -3.f, -4.f}));
}

// The new centre {100, 160} in the page appears at {100 + 50, 160 - 70} = {150, 90}, and no time
// passes before the check.
TEST_F(GalleryTest, FollowsANewStackFrameAtOnce)
{
    show(6);
    gallery->setFrameForPictureStack({0, 100, 200, 120});
    const Rect cover = frameOnScreen(*gallery->coverImage()->view());
    EXPECT_TRUE(isNear(cover.center(), {150, 90})) << cover;
    EXPECT_LT(cover.width, 200);
}

TEST_F(GalleryTest, ATapOnTheTopPictureOpensTheGridPastItsGoal)
{
    show(6);
    ui.tap(GalleryHost::kStack.origin() + Point{2, 2});
    ui.wait(1);
    expectStackAtRest();

    ui.tap(GalleryHost::kStack.center());
    float peak = 0;
    // The value must pass its goal by about 0.02, yet be exactly 1 after 60 frames, not merely
    // close to it.
    for (int frame = 0; frame < 60; ++frame, clock.advanceFrames())
        peak = std::max(peak, gallery->valueBouncer()->currentValue);
    EXPECT_NEAR(peak, 1.02f, 0.002f);
    EXPECT_EQ(gallery->valueBouncer()->currentValue, 1);
    ui.wait(kRest);
    expectGridAtRest();

    ui.tap(kBetweenPictures);
    ui.wait(1);
    expectGridAtRest();
}

// A spread from 200 to 212 is held to look at the lifted state, and is too small to open the grid
// on release. The host itself had turned the pager's scrolling off, so giving it back means
// restoring the former value, not switching it on.
TEST_F(GalleryTest, IsLiftedWithoutAJumpAndGivesEachAncestorItsScrollingBack)
{
    show(6);
    ui.pinch(GalleryHost::kStack.center(), 200, 212, 0, Release::Never);
    ui.wait(0.2);
    EXPECT_EQ(mode(), Mode::GalleryIsBeingManipulated);
    EXPECT_EQ(gallery->view()->superview(), host->root.get());
    EXPECT_EQ(frameOnScreen(*gallery->view()), host->root->bounds());
    EXPECT_FALSE(host->page->isScrollEnabled());
    EXPECT_LT((centerOnScreen(*gallery->coverImage()->view()) - GalleryHost::kStack.center()).length(), 3);

    ui.touchUp();
    ui.wait(kRest);
    expectStackAtRest();
    EXPECT_TRUE(host->page->isScrollEnabled());
    EXPECT_FALSE(host->pager->isScrollEnabled());
}

// The gallery is dropped 0.2 seconds after the tap on a picture, before that has settled. Nothing
// still running may keep the view alive. The fixture's raw pointer is not used after the reset.
TEST_F(GalleryTest, LeavesTheHostUsableWhenItGoesAwayOpen)
{
    showGrid(6);
    ui.tap(*picture(0).view());
    ui.wait(0.2);
    const std::weak_ptr<View> view = gallery->view();
    host->gallery.reset();
    ui.wait(kRest);
    EXPECT_TRUE(view.expired());
    EXPECT_TRUE(host->page->isScrollEnabled());
}

// The pinched picture becomes the cover in place of the middle one. The closed stack hides the
// pictures other than the cover and the one under it, and the spread that follows must bring back
// a complete grid.
TEST_F(GalleryTest, GathersUnderThePinchedPictureHoweverFewOrManyThereAre)
{
    for (const size_t count : {1, 2, 9, 30}) {
        SCOPED_TRACE(count);
        showGrid(count);
        grid().setContentOffset(grid().maximumContentOffset());
        EXPECT_FALSE(gallery->scrollingOverflows());
        ui.pinch(centerOnScreen(*picture(count - 1).view()), 70, 20);
        ui.wait(kRest);

        expectStackAtRest();
        EXPECT_EQ(gallery->coverImage()->imageNumber, count - 1);
        for (const GalleryPicturePtr& each : gallery->images())
            EXPECT_EQ(each->view()->isHidden(), !each->coverImage && !each->underCoverImage);

        ui.pinch(GalleryHost::kStack.center(), 60, 250);
        ui.wait(kRest);
        expectGridAtRest();
    }
}

TEST_F(GalleryTest, DoesNothingWithoutPictures)
{
    show(0);
    ui.tap(GalleryHost::kStack.center());
    ui.wait(1);
    EXPECT_EQ(mode(), Mode::GalleryClosed);
    ui.pinch(GalleryHost::kStack.center(), 60, 250);
    ui.wait(kRest);
    ui.pinch(kMiddle, 300, 60);
    ui.wait(kRest);
    EXPECT_EQ(mode(), Mode::GalleryClosed);
}

TEST_F(GalleryTest, SpreadingBetweenPicturesBouncesBack)
{
    showGrid(6);
    ui.pinch(kBetweenPictures, 60, 200, 0, Release::Never);
    EXPECT_GT(gallery->valueBouncer()->currentValue, 1);
    ui.touchUp();
    ui.wait(kRest);
    expectGridAtRest();
}

TEST_F(GalleryTest, APinchTakesOverFromATap)
{
    show(6);
    ui.tap(GalleryHost::kStack.center());
    ui.wait(0.1);
    ui.pinch(kMiddle, 400, 60);
    ui.wait(kRest);
    expectStackAtRest();
}

TEST_F(GalleryTest, IgnoresAPinchThatStartsPastTheEndEvenWhenItIsCancelled)
{
    showGrid(12);
    const float end = grid().maximumContentOffset().y;
    // One point past the top already overflows, while at the end one point is allowed and two are
    // not. The last round leaves the grid at end + 2, which the pinch below needs: it starts
    // during an overflow, so it must change nothing.
    for (const auto& [offset, overflows] : {std::pair{-1.f, true}, {0, false}, {end + 1, false}, {end + 2, true}}) {
        grid().setContentOffset({0, offset});
        EXPECT_EQ(gallery->scrollingOverflows(), overflows) << offset;
    }

    const auto pinch = make<PinchGestureRecognizer>();
    gallery->startPinch(*pinch);
    pinch->setScale(0.1f);
    ui.wait(0.1);
    gallery->pinch(*pinch);
    gallery->cancelPinch(*pinch);
    ui.wait(0.1);
    EXPECT_EQ(mode(), Mode::GalleryOpen);
    EXPECT_EQ(gallery->valueBouncer()->currentValue, 1);
}

TEST_F(GalleryTest, APinchedPictureFadesTheOthersAndSettlesAlsoWhenCancelled)
{
    showGrid(6);
    ui.pinch(centerOnScreen(*picture(1).view()), 60, 220, 0, Release::Never);
    ui.wait(0.2);
    EXPECT_EQ(mode(), Mode::ImageBeingManipulated);
    EXPECT_EQ(picture(1).view()->superview(), &pager());
    // Picture 0 is 328 points from the pinched one and picture 5 about 390, and the nearer is
    // expected to be fainter.
    EXPECT_LT(picture(0).view()->alpha(), picture(5).view()->alpha());
    EXPECT_LT(frameOnScreen(grid()).width, 1000);

    Application::shared().cancelTouches();
    ui.wait(kRest);
    EXPECT_EQ(mode(), Mode::ShowingBigImage);
    EXPECT_PRED2(isNearRect, frameOnScreen(*picture(1).view()), (Rect{0, 96, 1024, 576}));
    EXPECT_TRUE(grid().isHidden());
}

TEST_F(GalleryTest, OneTapTogglesTheCaptionAndTwoCloseThePicture)
{
    showGrid(6);
    open(0);
    EXPECT_TRUE(ui.findText("Bilde 0"));
    // The first tap hides the caption and the second brings it back.
    for (const bool isShown : {false, true}) {
        ui.tap(kMiddle);
        ui.wait(1.5);
        EXPECT_EQ(bool(ui.findText("Bilde 0")), isShown);
    }

    ui.doubleTap(kMiddle);
    ui.wait(kRest);
    expectGridAtRest();
    EXPECT_EQ(grid().contentOffset().y, 0);
    EXPECT_TRUE(gallery->allowSubtitle());
    EXPECT_TRUE(gallery->subtitles()->isHidden());

    open(4);
    EXPECT_TRUE(ui.findText("Bilde 4"));
    EXPECT_FALSE(ui.findText("Bilde 0"));
}

TEST_F(GalleryTest, PagingOpensTheNeighbourAndCrossFadesTheCaptions)
{
    showGrid(4);
    open(2);
    // At 0.3 of the way from page 2 to page 3 the active caption keeps 1 - 2 * 0.3 = 0.4 of its
    // opacity. Picture 3 is full screen by then, though 2 is still the active one.
    pager().setContentOffset({2.3f * 1024, 0});
    EXPECT_TRUE(picture(3).isFullscreen());
    EXPECT_FALSE(picture(1).isBeingManipulated());
    EXPECT_EQ(gallery->subtitles()->labelActive()->text(), "Bilde 2");
    EXPECT_EQ(gallery->subtitles()->labelNext()->text(), "Bilde 3");
    EXPECT_NEAR(gallery->subtitles()->labelActive()->alpha(), 0.4f, 0.001f);
    EXPECT_EQ(gallery->determineActiveImage()->imageNumber, 2u);

    // A bounce at either end, and a frame so slow that it skips a page.
    for (const auto& [position, page] : {std::pair{3.2f, 3u}, {-0.2f, 0u}, {1, 1u}}) {
        pager().setContentOffset({position * 1024, 0});
        EXPECT_EQ(gallery->subtitles()->labelNext()->text(), QString("Bilde %1").arg(page));
        EXPECT_TRUE(picture(page).isFullscreen()) << position;
    }
}

TEST_F(GalleryTest, CannotBePinchedWhileThePagerIsDragged)
{
    showGrid(6);
    open(0);
    ui.drag({800, 300}, {600, 300}, 0.3, Release::Never);
    EXPECT_EQ(mode(), Mode::BigImageBeingDragged);
    EXPECT_FALSE(gallery->view()->gestureRecognizers().front()->isEnabled());
    ui.touchUp();
    ui.wait(1.5);
    EXPECT_EQ(mode(), Mode::ShowingBigImage);
    EXPECT_TRUE(gallery->view()->gestureRecognizers().front()->isEnabled());
}

// Picture 8 is in the third row, which ends at 631.2 and can be tapped without scrolling. Picture
// 12 is in the fifth, which starts at 901.6, below the screen, so closing it has to scroll the
// grid.
TEST_F(GalleryTest, ClosingAPictureThatWasPagedToBringsItsCellIntoView)
{
    showGrid(14);
    open(8);
    for (int page = 8; page < 12; ++page)
        turnPage();
    ASSERT_EQ(gallery->determineActiveImage()->imageNumber, 12u);

    ui.pinch(kMiddle, 500, 100);
    ui.wait(kRest);
    EXPECT_EQ(grid().contentOffset(), grid().maximumContentOffset());
    EXPECT_TRUE(gallery->isInView(&picture(12)));
    EXPECT_TRUE(picture(0).view()->isHidden());
    expectGridAtRest();
    EXPECT_TRUE(pager().subviews().empty());
}

// Pauses of at most 49 sixtieths of a second let the gestures cut into one another's animations.
// The engine gives the same sequence for the same seed, so the seed in the trace repeats a
// failure. A gallery stuck in some other mode fails in expectGridAtRest.
TEST_F(GalleryTest, ComesToRestInOrderAfterGesturesThatInterruptEachOther)
{
    std::set<Mode> endings;
    for (unsigned seed = 0; seed < 30; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        show(14);
        for (int gesture = 0; gesture < 10; ++gesture) {
            const Point point = GalleryHost::kStack.center() + Point{float(random() % 100), float(random() % 60)};
            const std::function<void()> gestures[] = {[&] { ui.tap(point); }, [&] { ui.doubleTap(point); },
                [&] { ui.pinch(point, 50, 250, 0, Release::Moving); }, [&] { ui.pinch(point, 250, 80); },
                [&] {
                    ui.fling({800, 600}, {400, 600});
                }};
            gestures[random() % std::size(gestures)]();
            ui.wait(double(random() % 50) / 60);
        }
        ui.wait(kRest);

        endings.insert(mode());
        if (mode() == Mode::GalleryClosed) {
            expectStackAtRest();
        } else if (mode() == Mode::ShowingBigImage) {
            ASSERT_TRUE(gallery->determineActiveImage());
            EXPECT_PRED2(isNearRect, frameOnScreen(*gallery->determineActiveImage()->view()), (Rect{0, 96, 1024, 576}));
        } else {
            expectGridAtRest();
        }
    }
    // The three endings must all occur, or a branch above would go untried. The set sorts them by
    // the enum's values.
    EXPECT_THAT(endings, testing::ElementsAre(Mode::GalleryClosed, Mode::GalleryOpen, Mode::ShowingBigImage));
}

// Three rows take 691.2 of the 768 points. Centring picture 8, whose middle is at 556, would ask
// for an offset of 172, but there is nothing to scroll.
TEST_F(GalleryTest, NeverScrollsAShortGridToCentreAPicture)
{
    showGrid(9);
    gallery->scrollToCenterImage(picture(8));
    EXPECT_EQ(grid().contentOffset().y, 0);
}

} // namespace lumora
