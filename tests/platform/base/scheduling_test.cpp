#include "platform/base/clock.h"
#include "platform/base/frame_clock.h"
#include "platform/base/timer.h"
#include "support/waiting.h"

#include <gmock/gmock.h>

namespace lumora {

using testing::ElementsAre;

TEST(Queue, SerialTasksRunInOrderAndNeverSideBySide)
{
    const Queue queue = Queue::serial("test");
    std::vector<int> order;
    for (int i = 0; i < 2000; ++i)
        queue.async([&, i] { order.push_back(i); });
    EXPECT_EQ(queue.sync([&] { return queue.sync([&] { return order.size(); }); }), 2000u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST(Queue, MoreWaitersThanThreadsDoNotStarveThePool)
{
    const Queue queue = Queue::serial("test");
    std::atomic<int> started = 0;
    int done = 0;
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
    const Task note = [&] { tenths.push_back(qRound((Clock::now() - start) * 10)); };

    Timer repeating, replaced;
    repeating.startRepeating(0.4, note);
    replaced.start(0.1, note);
    replaced.start(0.5, note);
    mainQueue().after(0.2, note).dispose();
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
        if (++ticks == 90)
            animation.reset();
    }));
    clock.advance(1);
    EXPECT_EQ(drawn, 60);
    clock.advance(1);
    EXPECT_EQ(drawn, 90);
    EXPECT_FALSE(isFrameClockRunning());
}

} // namespace lumora
