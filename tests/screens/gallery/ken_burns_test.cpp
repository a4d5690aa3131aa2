/*
 * Checks pictures that pan and zoom inside their view, from reading the description to fetching a
 * version of the right size. Plain tests cover parsing, archiving and the arithmetic of frames and
 * widths. The fixtures put a view in a window on a manual clock, so that each expected position
 * follows from the seconds waited. SizedImageViewTest adds the newsstand for real requests, which
 * are awaited while that clock stands still.
 */
#include "fixtures/newsstand_fixture.h"
#include "platform/base/device.h"
#include "screens/gallery/ken_burns/image_view_helper.h"
#include "screens/gallery/ken_burns/ken_burns_image_view.h"
#include "support/log_capture.h"
#include "support/ui/ui_driver.h"

#include <QCborMap>
#include <QJsonDocument>

namespace lumora {

namespace {

using State = TQImageViewState;
using Changes = std::vector<std::pair<State, State>>;

constexpr Rect kView{0, 0, 200, 200};

TQImageObject parse(const char* json)
{
    return TQImageObject::createWithDictionary(QJsonDocument::fromJson(json).object());
}

// Without an address nothing is fetched.
TQImageObject moving(std::vector<TQPointObject> points, double duration = 1)
{
    return {{{400, 300}}, TQAnimationObject{.points = std::move(points), .duration = duration}};
}

struct StateListener final : TQImageViewDelegate {
    void imageViewSwitchedState(TQImageView&, State from, State to) override { changes.emplace_back(from, to); }
    Changes changes;
};

class KenBurnsTest : public testing::Test {
protected:
    void show(std::optional<TQImageObject> picture)
    {
        view = root->add<TQKenBurnsImageView>(kView, std::move(picture));
        ui.wait(0);
    }
    void start(bool repeats)
    {
        view->startKenBurns([this] { ++completions; }, repeats);
    }

    ManualClock clock;
    UiDriver ui{clock};
    const ViewPtr root = make<View>();
    const WindowPtr window = showInWindow(root);
    std::shared_ptr<TQKenBurnsImageView> view;
    int completions = 0;
};

class SizedImageViewTest : public KenBurnsTest, public NewsstandFixture {
protected:
    TQImageUrlObject version(int width) const
    {
        return {float(width), float(width / 2),
            newsstand.url(QString("/pictures/wind-1_%1x%2.jpg").arg(width).arg(width / 2))};
    }

    const std::shared_ptr<StateListener> listener = std::make_shared<StateListener>();
};

} // namespace

TEST(KenBurnsDescription, ReadsWhatItCanAndSurvivesAnArchive)
{
    // Numbers may come as strings, and null or a list counts as 0. The 7 among the addresses and
    // the null among the points are dropped, while the empty point stays as a point of zeros.
    const TQImageObject full = parse(R"({"urls": [{"width": "1024", "height": 768, "url": "b"}, 7,
        {"width": null, "height": 240, "url": "a"}], "animation": {"duration": 0.1, "effect": "pan",
        "timing-function": "linear", "points": [{"x": "12.5", "y": [], "z": -3}, null, {}]}})");
    const TQImageObject expected{
        {{1024, 768, "b"}, {0, 240, "a"}}, TQAnimationObject{{{12.5f, 0, -3}, {}}, "pan", "linear", 0.1f}};
    EXPECT_EQ(full, expected);
    EXPECT_EQ(full.imageAspect(), (Size{0, 240}));
    EXPECT_TRUE(full.description().contains("\n\twidth: 1024.000000\n\theight: 768.000000\n\turl: b\n}"));

    const TQImageObject single = parse(R"({"urls": {"url": "a"}, "animation": []})");
    EXPECT_EQ(single, TQImageObject::imageObjectWithUrl("a"));

    for (const TQImageObject& picture : {full, single, parse("{}")}) {
        QCborMap coder;
        picture.encodeWithCoder(coder);
        EXPECT_EQ(TQImageObject::createWithCoder(QCborValue::fromCbor(coder.toCborValue().toCbor()).toMap()), picture);
    }
}

TEST(KenBurnsGeometry, APointMovesThePictureNoFurtherThanItsEdges)
{
    // The picture is first fitted into the view, 400 by 300 becoming 200 by 150, then divided by 1
    // - z / 100: z 50 doubles it, z -100 halves it. x and y shift it from the middle by a
    // percentage of its new size, so x 12.5 moves the left edge from -100 to -50. An x of 50 or 80
    // would pull the edge into the view, so it stops at 0.
    const std::pair<TQPointObject, Rect> cases[] = {{{0, 0, 0}, {0, 25, 200, 150}}, {{50, 0, 50}, {0, -50, 400, 300}},
        {{-50, -50, 50}, {-200, -100, 400, 300}}, {{80, 0, 50}, {0, -50, 400, 300}},
        {{12.5f, 10, 50}, {-50, -20, 400, 300}}, {{50, 50, -100}, {50, 62.5f, 100, 75}}};
    for (const auto& [point, frame] : cases)
        EXPECT_EQ(TQImageViewHelper::frameForPosition(point, {400, 300}, kView.size()), frame);
    EXPECT_EQ(TQImageViewHelper::frameForPosition({}, {100, 400}, kView.size()), (Rect{75, 0, 50, 200}));

    using namespace TQImageRectHelper;
    // The picture spans x from -30 to 220 in a view 200 wide, so 30 are hidden on the left and 20
    // on the right. Room to spare above and below gives 0, not a negative number.
    const Rect image{-30, 10, 250, 100};
    EXPECT_EQ((Insets{topSidePixels(image), leftSidePixels(image), bottomSidePixelsForImageRect(image, kView.size()),
                  rightSidePixelsForImageRect(image, kView.size())}),
        (Insets{0, 30, 0, 20}));
}

TEST(KenBurnsGeometry, ChoosesTheNearestWidthAndTheEarlierOfTwo)
{
    using namespace TQImageViewHelper;
    Device::setPixelDensity(2);
    // At density 2 the 100 points ask for 200 pixels, nearest to 210; with density discarded they
    // ask for 100, nearest to 150.
    EXPECT_EQ(imageURLForSizeDiscardRetina({100, 1}, {{150}, {210}, {400}}, false)->width, 210);
    EXPECT_EQ(imageURLForSizeDiscardRetina({100, 1}, {{150}, {210}, {400}}, true)->width, 150);
    EXPECT_EQ(imageURLForSize({200, 1}, {{190}, {210}}, 1)->width, 190);
    // A difference of less than one counts as none here, so 200.9 ties with 200 and wins by coming
    // first.
    EXPECT_EQ(imageURLForSize({200, 1}, {{200.9f}, {200}}, 1)->width, 200.9f);
    EXPECT_FALSE(imageURLForSize({200, 1}, {}, 1));
}

TEST_F(KenBurnsTest, MovesThroughItsPointsAtConstantSpeedAndCompletesOnce)
{
    show(moving({{0, 0, 0}, {50, 0, 50}, {-50, -50, 50}}));
    EXPECT_EQ(view->currentContentsRect(), (Rect{0, 25, 200, 150}));
    start(false);
    // A second start while running changes nothing: the movement neither begins to loop nor
    // completes twice.
    start(true);
    ui.wait(0.25);
    // Each segment takes 1 second. A quarter into the first, the width has gone from 200 to 250 on
    // its way to 400; at 1.5 seconds x is halfway from 0 to -200.
    EXPECT_NEAR(view->imageView()->layer()->presentation().frame().width, 250, 4);
    ui.wait(1.25);
    EXPECT_NEAR(view->imageView()->layer()->presentation().frame().x, -100, 4);
    EXPECT_EQ(completions, 0);
    ui.wait(3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(view->kenBurnsIsRunning());

    view->setFrame({0, 0, 100, 100});
    // The picture rests at the third point, whose frame {-200, -100, 400, 300} halves with the
    // view.
    EXPECT_EQ(view->currentContentsRect(), (Rect{-100, -50, 200, 150}));
    EXPECT_EQ(view->suggestedContentsRectForViewSize({400, 300}), (Rect{0, 0, 400, 300}));
}

TEST_F(KenBurnsTest, LoopsUntilItIsStoppedAndFinishesItsSegment)
{
    show(moving({{0, 0, 0}, {50, 0, 50}, {-50, -50, 50}}));
    start(true);
    ui.wait(1.5);
    view->stopKenBurns();
    // Starting again takes back the stop, and the loop goes on although repeats is false here.
    // Segments end at points 1, 2, 0 and 1 after 1, 2, 3 and 4 seconds, so the stop at 3.5 seconds
    // lets the picture come to rest at point 1.
    start(false);
    ui.wait(2);
    view->stopKenBurns();
    EXPECT_EQ(completions, 0);
    ui.wait(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(view->currentAnimationPointIndex(), 1u);
}

TEST_F(KenBurnsTest, ALoopWithNothingToMoveOrNoDurationStillTakesTime)
{
    // Rounds that took no time would follow each other without end inside a single tick.
    for (const TQImageObject& picture : {moving({{0, 0, 20}}), moving({{0, 0, 0}, {0, 0, 20}}, 0)}) {
        show(picture);
        start(true);
        ui.wait(2.5);
        EXPECT_TRUE(view->kenBurnsIsRunning());
        view->removeFromSuperview();
    }
    view.reset();
    ui.wait(2);
    EXPECT_EQ(completions, 0);
}

TEST_F(KenBurnsTest, APictureThatCannotMoveStaysAtTheBounds)
{
    TQImageObject unsized = moving({{}, {0, 0, 50}});
    unsized.imageUrls = {{0, 0}};
    // These lack something the movement needs: a picture, an animation, points or a size. The last
    // has z 100, where 1 - z / 100 is 0 and no finite size results.
    const std::optional<TQImageObject> pictures[]
        = {std::nullopt, TQImageObject{{{400, 300}}}, moving({}), unsized, moving({{}, {0, 0, 100}})};
    for (const auto& picture : pictures) {
        show(picture);
        start(true);
        EXPECT_FALSE(view->kenBurnsIsRunning());
        EXPECT_EQ(view->currentContentsRect(), kView);
        EXPECT_EQ(view->suggestedContentsRectForViewSize({30, 40}), (Rect{0, 0, 30, 40}));
    }
}

TEST_F(SizedImageViewTest, FetchesTheVersionForWhereItIsHeadingWithoutBlinking)
{
    TQImageObject picture = moving({{0, 0, 0}, {0, 0, 50}});
    // The first point shows the picture 200 wide and the second 400 wide, so version 200 is
    // fetched at first and 400 at the start. The one 100 wide is never requested.
    picture.imageUrls = {version(100), version(200), version(400)};
    show(picture);
    ASSERT_TRUE(waitUntil([&] { return view->state() == State::Loaded; }));
    EXPECT_EQ(view->image().size().width, 200);
    // The first picture fades in, and the clock has stood still since it came. Its replacement
    // must be fully opaque at once.
    EXPECT_LT(view->imageView()->layer()->presentation().opacity, 0.1f);
    ui.wait(0.5);

    view->setDelegate(listener);
    start(false);
    ASSERT_TRUE(waitUntil([&] { return view->image().size().width == 400; }));
    EXPECT_EQ(view->imageView()->layer()->presentation().opacity, 1);
    view->updateImageFrameAndURL();
    // The last change comes from the update, which finds nothing new to fetch and still reports.
    EXPECT_EQ(listener->changes,
        (Changes{{State::Loaded, State::Loading}, {State::Loading, State::Loaded}, {State::Loaded, State::Loaded}}));
    EXPECT_EQ(newsstand.requestCount("/pictures/"), 2);
}

TEST_F(SizedImageViewTest, ReportsAFailureAndForgetsALoadThatWasReplaced)
{
    const LogCapture quiet;
    newsstand.addFault({.pattern = "100x50", .kind = NewsstandFault::Kind::Hold});
    const auto image = make<TQImageView>(kView, TQImageObject{{version(100)}}, listener);
    // The request has to be under way before the address changes, or there would be no late answer
    // to ignore.
    ASSERT_TRUE(waitUntil([&] { return newsstand.requestCount("100x50") == 1; }));
    image->setImageUrl(newsstand.url("/pictures/missing.jpg"));
    newsstand.clearFaults();
    ASSERT_TRUE(waitUntil([&] { return image->state() == State::Failed; }));

    image->setImageUrl(version(200).url);
    ASSERT_TRUE(waitUntil([&] { return image->state() == State::Loaded; }));
    EXPECT_EQ(listener->changes,
        (Changes{{State::Initial, State::Loading}, {State::Loading, State::Loading}, {State::Loading, State::Failed},
            {State::Failed, State::Loading}, {State::Loading, State::Loaded}}));

    image->setImageObject({});
    EXPECT_FALSE(image->image());
    EXPECT_EQ(image->currentImageURLString(), "");
}

} // namespace lumora
