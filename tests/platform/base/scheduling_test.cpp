/*
 * Checks that queues, timers and the frame clock run their work in the right order and at the
 * right time. The queue tests use real threads and real time, so they wait for a result before
 * they judge it. The other tests create a ManualClock first and move time themselves, which lets
 * them compare exact times. Callbacks write into local variables captured by reference, so each
 * test has to advance or wait before it reads them.
 */
#include "platform/base/clock.h"
#include "platform/base/frame_clock.h"
#include "platform/base/timer.h"
#include "support/waiting.h"

#include <gmock/gmock.h>

namespace lumora {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::Pointwise;

TEST(Queue, SerialTasksRunInOrderAndNeverSideBySide)
{
    const Queue queue = Queue::serial("test");
    // Nothing locks this vector: the tasks may append to it only because a serial queue never runs
    // two of them at once.
    std::vector<int> order;
    for (int i = 0; i < 2000; ++i)
        queue.async([&, i] { order.push_back(i); });
    // The outer sync lines up behind the 2000 tasks, so it sees them all done. The inner one is
    // called on the queue itself and has to run in place, as waiting for its own queue would never
    // end.
    EXPECT_EQ(queue.sync([&] { return queue.sync([&] { return order.size(); }); }), 2000u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST(Queue, MoreWaitersThanThreadsDoNotStarveThePool)
{
    const Queue queue = Queue::serial("test");
    std::atomic<int> started = 0;
    int done = 0;
    // While the queue is suspended, all 40 background tasks get stuck in sync together. The pool
    // has to let every one of them start, or the wait for 40 below fails.
    queue.setSuspended(true);
    for (int i = 0; i < 40; ++i) {
        backgroundQueue().async([&] {
            ++started;
            queue.async([] {});
            queue.sync([&] { ++done; });
        });
    }
    ASSERT_TRUE(waitUntil([&] { return started == 40; }));
    EXPECT_EQ(done, 0);
    queue.setSuspended(false);
    settle();
    EXPECT_EQ(done, 40);
}

TEST(Queue, ADelayedCallArrivesOnTheMainThreadInRealTime)
{
    bool ran = false;
    mainQueue().after(0.001, [&] { ran = isMainThread(); });
    EXPECT_TRUE(waitUntil([&] { return ran; }));
}

TEST(ManualClock, RingsTimersAtTheirOwnTimes)
{
    ManualClock clock;
    const double start = Clock::now();
    std::vector<int> tenths;
    // Times are noted in tenths of a second since the start, so a ring after 0.4 s is recorded as
    // 4.
    const Task note = [&] { tenths.push_back(qRound((Clock::now() - start) * 10)); };

    Timer repeating, replaced;
    repeating.startRepeating(0.4, note);
    replaced.start(0.1, note);
    // Starting a timer again drops its earlier deadline, so no 1 turns up among the tenths.
    replaced.start(0.5, note);
    mainQueue().after(0.2, note).dispose();
    // Up to 1.2 s the repeating timer rings at 0.4, 0.8 and 1.2 and the single one at 0.5. A
    // single step of the clock still has to deliver them in order of time, each seeing its own
    // time.
    clock.advance(1.2);
    repeating.stop();
    clock.advance(5);

    EXPECT_THAT(tenths, ElementsAre(4, 5, 8, 12));
    EXPECT_FALSE(replaced.isActive());
}

TEST(FrameClock, TicksOnlyWhileSomethingAnimates)
{
    ManualClock clock;
    int ticks = 0, drawn = 0;
    Lifetime drawing, animation;
    drawing.add(afterEveryFrame([&] { drawn = ticks; }));
    animation.add(onEveryFrame([&](double) {
        // The animation ends itself from within its own callback, at the 90th tick, halfway
        // through the second second.
        if (++ticks == 90)
            animation.reset();
    }));
    clock.advance(1);
    EXPECT_EQ(drawn, 60);
    clock.advance(1);
    EXPECT_EQ(drawn, 90);
    // The afterEveryFrame callback is still registered here, so it alone must not keep the clock
    // running.
    EXPECT_FALSE(isFrameClockRunning());
}

// The window takes so long over the first and the fourth frame that the next is due when each is presented.
std::vector<double> framesPresentedLate(bool makesRoom)
{
    ManualClock clock;
    std::vector<double> starts;
    Lifetime animation;
    if (makesRoom)
        animation.add(makeRoomBetweenFrames());
    animation.add(onEveryFrame([&](double) {
        starts.push_back(Clock::now());
        if (starts.size() == 1 || starts.size() == 4)
            mainQueue().after(kFrameDuration, [] { frameWasPresented(); });
    }));
    clock.advanceFrames(6);
    return starts;
}

TEST(FrameClock, WaitsALittleAfterAFramePresentedLateWhileRoomIsWanted)
{
    const std::vector<double> roomy = framesPresentedLate(true);
    ASSERT_GE(roomy.size(), 5u);
    // The second frame waits a quarter of a frame longer. The third is on time again, so the gap
    // before it shrinks to 0.75 of a frame.
    EXPECT_NEAR(roomy[1] - roomy[0], kFrameDuration * 1.25, 1e-9);
    // The motion keeps its pace: the third frame comes when it was due.
    EXPECT_NEAR(roomy[2] - roomy[0], kFrameDuration * 2, 1e-9);
    EXPECT_NEAR(roomy[4] - roomy[3], kFrameDuration * 1.25, 1e-9);

    const std::vector<double> plain = framesPresentedLate(false);
    ASSERT_GE(plain.size(), 5u);
    EXPECT_NEAR(plain[1] - plain[0], kFrameDuration, 1e-9);
    EXPECT_NEAR(plain[4] - plain[3], kFrameDuration, 1e-9);
}

TEST(FrameClock, BringsItsNextFrameForwardForAChangeThatIsWaitedFor)
{
    ManualClock clock;
    const double start = Clock::now();
    std::vector<double> frames; // In frames since the start.
    Lifetime animation;
    animation.add(onEveryFrame([&](double) {
        frames.push_back((Clock::now() - start) / kFrameDuration);
        frameWasPresented();
    }));
    clock.advanceFrames(2);
    clock.advance(kFrameDuration / 2);
    bringNextFrameForward();
    // Advancing by nothing runs what has become due without moving the time, so the frame lands at
    // 2.5 exactly.
    clock.advance(0);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_NEAR(frames[2], 2.5, 1e-9);

    // A frame that has only just been presented leaves the main thread a breather first.
    clock.advance(kFrameDuration * 1.1);
    // It is now 3.6 and the last frame came at 3.5. The next is brought forward only to 3.75, a
    // quarter of a frame after the last, and the one planned for 4.5 is dropped.
    bringNextFrameForward();
    clock.advance(kFrameDuration);
    // The beat follows from each frame that came early, and the one that was planned does not come as well.
    EXPECT_THAT(frames, Pointwise(DoubleNear(1e-6), std::vector<double>{1, 2, 2.5, 3.5, 3.75}));

    animation.reset();
    clock.advanceFrames(2);
    // With no animation left, asking for an early frame must neither draw one nor start the clock
    // again.
    bringNextFrameForward();
    clock.advanceFrames(2);
    EXPECT_EQ(frames.size(), 5u);
    EXPECT_FALSE(isFrameClockRunning());
}

} // namespace lumora
