/*
 * Feeds signals by hand and compares what comes out: most tests push values through a subject or
 * move a manual clock, while a Recorder or a vector collects the results. Subscriptions are made
 * before the values are pushed, as a subject does not repeat earlier ones. The remaining tests
 * cover observations that end on their own, a delegate interceptor and progress counting.
 */
#include "core/foundation/signal_extensions.h"

#include "core/foundation/message_interceptor.h"
#include "core/foundation/progress.h"
#include "platform/base/clock.h"
#include "support/recorder.h"

namespace lumora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SignalExtensionsTest : public testing::Test {
protected:
    ManualClock clock;
    Subject<int> source;
};

TEST_F(SignalExtensionsTest, DistinctNotNilComparesAcrossTheGaps)
{
    const Subject<std::optional<int>> values;
    const Recorder recorder(values.signal() | hxs_distinctNotNil());
    // The second 1 is compared with the first across the empty value and dropped; the last 1
    // follows a 2 and passes.
    for (const std::optional<int> value : {std::optional<int>(), {1}, {}, {1}, {2}, {1}})
        values.next(value);
    EXPECT_THAT(recorder.values(), ElementsAre(1, 2, 1));
}

TEST_F(SignalExtensionsTest, QuietPeriodRunsFromTheLastPassedValueAndIsShared)
{
    const auto quiet = source.signal() | hxs_quietPeriod(1);
    const Recorder first(quiet);
    const Recorder second(quiet);
    int value = 0;
    // The values come at 0, 0.5, 1.2 and 1.9 seconds. 3 passes because the second is counted from
    // 1, not from the dropped 2; 4 comes only 0.7 seconds after 3. The first subscriber uses up
    // the shared period, so the other gets nothing.
    for (const double wait : {0.0, 0.5, 0.7, 0.7}) {
        clock.advance(wait);
        source.next(++value);
    }
    EXPECT_THAT(first.values(), ElementsAre(1, 3));
    EXPECT_THAT(second.values(), IsEmpty());
}

TEST_F(SignalExtensionsTest, HoldsBackAllButTheLatestValueAndTheEnd)
{
    bool isBusy = false;
    const Recorder recorder(source.signal() | hxs_discardAllButLatestAndIgnoreWhile([&] { return isBusy; }, 0.4));
    source.next(1);
    isBusy = true;
    source.next(2);
    source.next(3);
    source.complete();
    clock.advance(1);
    EXPECT_THAT(recorder.values(), ElementsAre(1));
    EXPECT_FALSE(recorder.completed());

    isBusy = false;
    // The end of the busy state is noticed at the next check, at most 0.4 seconds later. 3 has
    // replaced 2 by then, and the completion follows it.
    clock.advance(0.4);
    EXPECT_THAT(recorder.values(), ElementsAre(1, 3));
    EXPECT_TRUE(recorder.completed());
}

TEST_F(SignalExtensionsTest, StopsCheckingOnceDisposed)
{
    int checks = 0;
    const auto alwaysBusy = [&](int) { return ++checks > 0; };
    const Disposable subscription
        = source.signal() | hxs_discardAllButLatestAndIgnoreWhile(alwaysBusy, 1) | subscribeDetached();
    source.error({"Test", 1});
    clock.advance(1.5);
    subscription.dispose();
    clock.advance(10);
    // One check is made when the error arrives and one after a second. Disposal at 1.5 seconds has
    // to stop the rest, or ten more seconds would add to the count.
    EXPECT_EQ(checks, 2);
}

TEST_F(SignalExtensionsTest, OnlyTheLastSubscriptionOfAKeyDelivers)
{
    std::vector<int> delivered;
    const auto record = [&](int value) { delivered.push_back(value); };
    HXSSignalDoOnce once;
    once.subscribeAndTake1(Signal<int>::just(1) | delay(1), "save", record);
    once.subscribeAndTake1(Signal<int>::just(2) | delay(2), "save", record);
    once.subscribeAndTake1(source.signal(), "other", record);
    // The owner is a temporary that dies at the end of this statement and takes its subscription
    // along. Of the others, the second save replaces the first and delivers 2 after two seconds,
    // while other takes 3 and ignores 4.
    HXSSignalDoOnce().subscribeAndTake1(source.signal(), "gone with its owner", record);
    source.next(3);
    source.next(4);
    clock.advance(3);
    EXPECT_THAT(delivered, ElementsAre(3, 2));
}

TEST_F(SignalExtensionsTest, PollingSendsChangesUntilTheObjectGoes)
{
    struct Counter final : Object {
        int count = 0;
    };
    auto counter = make<Counter>();
    const auto observer = make<Object>();
    const Recorder recorder(hxs_pollForChanges(*counter, &Counter::count, 1, *observer));
    clock.advance(2.5);
    counter->count = 5;
    clock.advance(2);
    // This releases the last owner of the counter, and its destruction completes the signal
    // without another poll.
    counter.reset();
    EXPECT_THAT(recorder.values(), ElementsAre(0, 5));
    EXPECT_TRUE(recorder.completed());
}

TEST_F(SignalExtensionsTest, ObservationsEndByThemselves)
{
    static constexpr Notification<int> kNews{"News"};
    std::vector<int> seen;
    addOneTimeObservation(kNews, [&](int value) { seen.push_back(value); });
    kNews.post(1);
    kNews.post(2);

    const auto captured = std::make_shared<int>();
    {
        Property<int> property(10);
        // An observer is called with the current value at once, hence the 10. Stop at 11 keeps 12
        // from arriving.
        addObserver(property, [&](int value) {
            seen.push_back(value);
            return value == 11 ? Walk::Stop : Walk::Continue;
        });
        addObserver(property, [captured](int) { return Walk::Continue; });
        property.set(11);
        property.set(12);
    }
    EXPECT_THAT(seen, ElementsAre(1, 10, 11));
    // The second observer never asks to stop, so the count of 1 shows that the end of the property
    // released its lambda.
    EXPECT_EQ(captured.use_count(), 1);
}

TEST(MessageInterceptor, TheMiddleManHidesOnlyWhatItUnderstands)
{
    struct Scroller {
        int scrolls = 0;
    };
    struct Delegate {
        int scrolls = 0;
        int zooms = 0;
    };
    // Naming the return type with decltype lets the compiler reject the call quietly for a target
    // without that member. With a deduced type the lambda's body would fail to compile instead.
    const auto scroll = [](auto& target) -> decltype(++target.scrolls) { return ++target.scrolls; };
    const auto zoom = [](auto& target) -> decltype(++target.zooms) { return ++target.zooms; };
    const auto scroller = std::make_shared<Scroller>();
    auto delegate = std::make_shared<Delegate>();
    const MessageInterceptor<Scroller, Delegate> interceptor{scroller, delegate};

    interceptor.send(scroll);
    interceptor.send(zoom);
    EXPECT_THAT((std::array{scroller->scrolls, delegate->scrolls, delegate->zooms}), ElementsAre(1, 0, 1));
    // The interceptor must not keep the delegate alive, so a message that Scroller does not
    // understand now reaches nobody.
    delegate.reset();
    EXPECT_FALSE(interceptor.send(zoom));
}

TEST(Progress, TheFractionFollowsBothCounts)
{
    Progress progress;
    const Recorder fractions(progress.fractionCompleted().signal());
    progress.setCompletedUnitCount(1);
    progress.setTotalUnitCount(4);
    progress.setCompletedUnitCount(9);
    // One unit of a total of 0 gives 0 instead of a division by zero, 1 of 4 gives 0.25, and 9 of
    // 4 is held at 1.
    EXPECT_THAT(fractions.values(), ElementsAre(0, 0, 0.25, 1));
}

} // namespace
} // namespace lumora
