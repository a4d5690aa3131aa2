/*
 * Checks the motion of a single picture without a gallery: how it remaps progress, how its tilt
 * follows its speed, and how it settles in the time that setupEndRotationAnimationWhileOpening
 * returns.
 */
#include "screens/gallery/image_view_controller.h"

#include "platform/base/clock.h"

#include <gtest/gtest.h>

namespace lumora {

namespace {

class GalleryPictureMotion : public testing::Test {
protected:
    // The angle of a tilt about the x axis.
    float tilt() const { return std::acos(picture->view()->transform().m22); }

    ManualClock clock;
    const GalleryPicturePtr picture = make<TQGalleryImageViewController>();
};

} // namespace

TEST_F(GalleryPictureMotion, StartsLateAndArrivesOnTime)
{
    // The properties are random, so many draws are tried. The ends stay at 0 and 1, and at 0.4 a
    // picture may lag but not run ahead.
    for (int draw = 0; draw < 200; ++draw) {
        picture->setupRandomAnimationProperties();
        EXPECT_EQ(picture->remapLocal(0), 0);
        EXPECT_GT(picture->remapLocal(0.4f), 0);
        EXPECT_LE(picture->remapLocal(0.4f), 0.4f);
        EXPECT_EQ(picture->remapLocal(1), 1);
    }
}

TEST_F(GalleryPictureMotion, TiltsWithItsSpeedUpToALimitButNotWithAJump)
{
    picture->setRotationVector({0, 1});
    picture->calculateRotationWithPosition({0, 10}, false);
    EXPECT_NEAR(tilt(), 0.5236f / 5, 0.0001f);
    // A jump leaves the tilt alone but still updates the remembered position. So the next call, at
    // the same place, sees no speed and lets the tilt fall to four fifths, from 0.1047 to 0.0838.
    picture->calculateRotationWithPosition({0, 500}, true);
    EXPECT_NEAR(tilt(), 0.5236f / 5, 0.0001f);
    picture->calculateRotationWithPosition({0, 500}, false);
    EXPECT_NEAR(tilt(), 0.5236f / 5 * 0.8f, 0.0001f);
}

TEST_F(GalleryPictureMotion, SettlesAtOnceWhenItIsAtRestOrAlmost)
{
    EXPECT_EQ(picture->setupEndRotationAnimationWhileOpening(GatheringDirection::Opening), 0.001f);
    // So slow a tilt has a negative time, like the other three parts.
    picture->calculateRotationWithPosition({0.0001f, 0}, false);
    EXPECT_EQ(picture->setupEndRotationAnimationWhileOpening(GatheringDirection::Opening), 0.001f);
    clock.advanceFrames(2);
    EXPECT_EQ(picture->view()->transform().m11, 1);
}

TEST_F(GalleryPictureMotion, SettlesInTheTimeOfItsSlowestPartUnlessItIsStopped)
{
    // The offset {30, 40} is 50 long, which gives ln(0.001 / 450) / ln(0.85) = 80.1 frames, or
    // 1.335 seconds at 60 a second.
    picture->underCoverImage = true;
    picture->currentOffset = {30, 40};
    picture->currentCenterGoal = {1, 0};
    // ln(0.001 / (50 * 0.15 * 60)) / ln(0.85) frames.
    EXPECT_NEAR(picture->setupEndRotationAnimationWhileOpening(GatheringDirection::Closing), 1.335f, 0.001f);
    clock.advance(0.1);
    picture->stopRotationAnimation(true);
    const Point stoppedAt = picture->currentOffset;
    clock.advance(2);
    EXPECT_EQ(picture->currentOffset, stoppedAt);
    EXPECT_GT(stoppedAt.x, 1);

    picture->stopRotationAnimation(false);
    picture->setupEndRotationAnimationWhileOpening(GatheringDirection::Closing);
    clock.advance(2);
    EXPECT_NEAR(picture->currentOffset.length(), 0, 0.001f);
    EXPECT_NEAR(picture->currentAngle, -0.0872665f, 0.00001f);
    EXPECT_NEAR(picture->view()->center().x, 1, 0.001f);
}

} // namespace lumora
