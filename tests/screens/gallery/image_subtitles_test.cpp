/*
 * Checks the caption strip without a gallery, laid out for a screen of 1024 by 768: how it grows
 * between two captions, and what happens when showing and dismissing overtake one another.
 */
#include "screens/gallery/image_subtitles.h"

#include "platform/base/clock.h"
#include "platform/ui/controls/label.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace lumora {

namespace {

class GallerySubtitles : public testing::Test {
protected:
    GallerySubtitles() { strip->layoutWithScreenSize({1024, 768}); }

    ManualClock clock;
    const std::shared_ptr<TQGalleryImageSubtitles> strip = make<TQGalleryImageSubtitles>();
};

} // namespace

TEST_F(GallerySubtitles, GrowsUpwardsFromOneCaptionToTheNext)
{
    EXPECT_TRUE(strip->isHidden());
    strip->callAndAnimate(false, false);
    EXPECT_EQ(strip->frame(), (Rect{-1, 707, 1026, 42}));

    strip->setNextText("En\nto\ntre");
    const float text = strip->labelNext()->frame().height;
    EXPECT_GT(text, 60);
    // The old caption is gone by halfway and the new one starts there: at 0.75 it has 2 * 0.75 - 1
    // = 0.5. The height grows evenly while the bottom edge stays at 707 + 42 = 749.
    for (const auto& [factor, active, next] : {std::tuple{0.f, 1.f, 0.f}, {0.5f, 0, 0}, {0.75f, 0, 0.5f}, {1, 0, 1}}) {
        strip->animateBetweenLabels(factor);
        EXPECT_EQ(strip->labelActive()->alpha(), active);
        EXPECT_EQ(strip->labelNext()->alpha(), next);
        EXPECT_NEAR(strip->frame().height, 42 + factor * text, 0.001f);
        EXPECT_NEAR(strip->frame().maxY(), 749, 0.001f);
    }
}

TEST_F(GallerySubtitles, TheLaterRequestWins)
{
    // The strip is still hidden after a quarter of a second, so the dismissal must also call off a
    // showing that has not begun.
    strip->callAndAnimate(true, true);
    clock.advance(0.25);
    EXPECT_TRUE(strip->isHidden());
    strip->dismissAndAnimate(true);
    clock.advance(2);
    EXPECT_TRUE(strip->isHidden());

    strip->callAndAnimate(false, false);
    strip->dismissAndAnimate(true);
    clock.advance(0.4);
    EXPECT_LT(strip->frame().height, 42);
    strip->callAndAnimate(true, false);
    clock.advance(2);
    EXPECT_FALSE(strip->isHidden());
    EXPECT_NEAR(strip->alpha(), 1, 0.001f);
    EXPECT_NEAR(strip->frame().height, 42, 0.01f);
}

} // namespace lumora
