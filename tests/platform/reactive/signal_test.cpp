/*
 * Checks signal operators, properties and notifications by comparing what was heard, in order,
 * with what was sent. The signals built by numbers() deliver everything during the subscription,
 * so their results can be read at once, while subjects and properties are driven by hand, step by
 * step. The timed operators run against a manual clock, and settle() lets queued work finish.
 */
#include "platform/base/clock.h"
#include "platform/reactive/notification.h"
#include "platform/reactive/operators.h"
#include "platform/reactive/property.h"
#include "support/recorder.h"

#include <gmock/gmock.h>

namespace lumora {

using testing::ElementsAre;
using Numbers = Signal<int>;

namespace {

Numbers numbers(std::vector<int> values)
{
    // The values are copied into the closure, so each subscription gets the whole list again.
    return Numbers::create([values](const Subscriber<int>& subscriber) {
        for (const int value : values)
            subscriber.next(value);
        subscriber.complete();
    });
}

} // namespace

TEST(Signal, OperatorsOnFinishedSignals)
{
    const Numbers broken = concat(numbers({1}), Numbers::fail({"Test", 7}));
    // Each case gives a signal and the values expected before it completes. In the merge, the
    // failure after 1 ends everything, so 6 is never heard. The 50000 joined signals would strain
    // the stack if concat went one call deeper for each.
    const std::vector<std::pair<Numbers, std::vector<int>>> cases{
        {numbers({1, 2, 3, 4}) | skip(1) | take(2), {2, 3}},
        {numbers({1, 1, 2, 1}) | distinctUntilChanged() | startWith(0), {0, 1, 2, 1}},
        {numbers({1, 2, 3}) | filter([](int n) { return n != 2; }) | map([](int n) { return n * 10; }), {10, 30}},
        {numbers({1, 2}) | flatMap([](int n) {
             return numbers({n, n});
         }),
            {1, 1, 2, 2}},
        {numbers({1, 2}) | then([] {
             return numbers({8, 9});
         }) | takeLast(),
            {9}},
        {broken | catchError([](const Error& error) { return Numbers::just(error.code); }), {1, 7}},
        {merge(numbers({5}), broken, numbers({6})) | ignoreErrors(), {5, 1}},
        {numbers({4, 5}) | collect() | map([](const std::vector<int>& all) { return int(all.size()); }), {2}},
        {numbers({1, 0, 2}) | tryMap([](int n) { return n ? Result<int>(n) : failure({}); }) | ignoreErrors(), {1}},
        {concat(std::vector<Numbers>(50000)), {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Recorder recorder(cases[i].first);
        EXPECT_EQ(recorder.values(), cases[i].second) << "case " << i;
        EXPECT_TRUE(recorder.completed()) << "case " << i;
    }
}

TEST(Signal, LeavingStopsTheProducerAndReleasesTheHandlers)
{
    int stops = 0;
    // Nothing but disposal ends this loop, so take(2) has to dispose of its source from within the
    // second next(), or the test hangs.
    const auto endless = Numbers::create([&](const Subscriber<int>& subscriber) {
        subscriber.onDispose([&] { ++stops; });
        while (!subscriber.isDisposed())
            subscriber.next(1);
    });
    EXPECT_THAT(Recorder(endless | take(2) | finally([&] { ++stops; })).values(), ElementsAre(1, 1));
    // One stop comes from onDispose and one from finally.
    EXPECT_EQ(stops, 2);

    const Subject<> subject;
    const auto captured = std::make_shared<int>();
    Lifetime lifetime;
    subject.signal() | deliverOn(mainQueue()) | subscribe(lifetime, [captured] { ADD_FAILURE(); });
    subject.next();
    // The delivery is still waiting in the main queue. Leaving now must both cancel it and release
    // the handler's copy of the pointer.
    lifetime.reset();
    EXPECT_EQ(captured.use_count(), 1);
    settle();
}

TEST(Property, EveryObserverSeesANestedSetAfterTheOuterOne)
{
    Property<int> property;
    Lifetime lifetime;
    property.signal() | subscribe(lifetime, [&](int value) {
        // Sets 2 while 1 is still being delivered. The later observer must nevertheless hear 1
        // before 2.
        if (value == 1)
            property.set(2);
    });
    const Recorder later(property.signal());
    property.set(1);
    EXPECT_THAT(later.values(), ElementsAre(0, 1, 2));
}

TEST(Property, AHandlerMayDestroyTheSender)
{
    auto property = std::make_unique<Property<int>>(0);
    Lifetime lifetime;
    // skip(1) passes over the current value, 0, which is sent on subscribing and would otherwise
    // destroy the property at once.
    property->signal() | skip(1) | subscribe(lifetime, [&] { property.reset(); });
    const Recorder later(property->signal());
    property->set(1);
    EXPECT_THAT(later.values(), ElementsAre(0, 1));
    EXPECT_TRUE(later.completed());
}

TEST(Signal, SwitchingAndCombiningFollowTheLatest)
{
    const Subject<int> picker, first, second;
    const Subject<> stop;
    const Recorder switched(picker.signal() | switchMap([&](int n) { return (n == 1 ? first : second).signal(); }));
    const Recorder combined(combineLatest(first.signal(), second.signal()) | takeUntil(stop.signal()));
    picker.next(1);
    first.next(10);
    picker.next(2);
    picker.complete();
    // The switch has moved on to second and ignores 11, but the combination keeps it as the latest
    // from first, hence (11, 20).
    first.next(11);
    second.next(20);
    stop.next();
    second.next(21);
    EXPECT_FALSE(switched.completed());
    second.complete();

    EXPECT_THAT(switched.values(), ElementsAre(10, 20, 21));
    EXPECT_TRUE(switched.completed());
    EXPECT_THAT(combined.values(), ElementsAre(std::tuple(11, 20)));
}

TEST(Signal, ASharedSignalRunsOnce)
{
    int runs = 0;
    // If the factory ran again, the second recorder would hear 2 and 5.
    const Numbers shared = Numbers::defer([&] { return numbers({++runs, 5}); }) | replayLazily();
    EXPECT_EQ(runs, 0);
    EXPECT_THAT(Recorder(shared).values(), ElementsAre(1, 5));
    EXPECT_THAT(Recorder(shared).values(), ElementsAre(1, 5));
    EXPECT_EQ(runs, 1);
}

TEST(Signal, TimedOperatorsFollowTheClock)
{
    ManualClock clock;
    const Subject<int> source;
    const Recorder delayed(source.signal() | delay(1));
    const Recorder throttled(source.signal() | throttle(1));
    const Recorder limited(source.signal() | timeout(1));
    source.next(1);
    clock.advance(0.6);
    source.next(2);
    clock.advance(0.6);
    EXPECT_THAT(delayed.values(), ElementsAre(1));
    // The time is now 1.2. The value at 0.6 did not extend the limit, which counts from the
    // subscription.
    EXPECT_TRUE(limited.error()->is(kSignalErrorDomain, kSignalTimedOut));
    clock.advance(0.6);
    // By 1.8 the throttle has let 2 out, a full second after 0.6, while 1 was replaced before its
    // second was up. Completing releases 3 without a further wait.
    source.next(3);
    source.complete();
    EXPECT_THAT(throttled.values(), ElementsAre(2, 3));
    EXPECT_TRUE(throttled.completed());
}

TEST(Notification, PostsFromManyThreadsReachAHandlerOneAtATime)
{
    static constexpr Notification<int> kCounted{"Counted"};
    // This is a plain int, so handlers running at the same time could lose additions. 8 senders
    // with 2000 posts each make 16000.
    int sum = 0;
    Lifetime lifetime;
    kCounted.signal() | subscribe(lifetime, [&](int value) { sum += value; });
    for (int sender = 0; sender < 8; ++sender) {
        backgroundQueue().async([] {
            for (int i = 0; i < 2000; ++i)
                kCounted.post(1);
        });
    }
    settle();
    EXPECT_EQ(sum, 16000);
}

} // namespace lumora
