/*
 * Checks how QELService combines a stored copy with fetched ones, for one-shot requests and for
 * subscriptions that repeat. The registers that share running work, the limited queue and the
 * connection provider follow in tests of their own. The fixture's data source reads its members at
 * each look-up and fetch, so a test steers a live subscription by changing stored or remote and
 * then moving the manual clock. Work has to settle before such a change and before a result is
 * read.
 */
#include "core/webservices/service.h"

#include "core/webservices/providers/provider_queue.h"
#include "core/webservices/providers/ws_provider.h"
#include "platform/base/clock.h"
#include "platform/reactive/app_events.h"
#include "platform/reactive/operators.h"
#include "support/recorder.h"

namespace lumora {

namespace {

using Texts = std::vector<QByteArray>;
using Answer = Signal<QELWSResponse>;

// Its domain tells a failed fetch from the service's own "QELServouce" error.
const Error networkError{"network", 1};

Answer answer(const QByteArray& data) { return Answer::just({data}); }

// The hooks run on the request's queue; settle() is what orders them with the test.
class ServiceTest : public testing::Test {
protected:
    QELDataSource<QByteArray> source()
    {
        // The hooks hold only the fixture's address, so they see the current values of stored and
        // remote. "junk" stands for data that arrives but cannot be mapped.
        return {
            .localLookUp = [this] { return stored; },
            .map = [](const QByteArray& data) { return data == "junk" ? failure({}) : Result<QByteArray>(data); },
            .remoteSignal =
                [this] {
                    // Counts fetches when they start, whether or not they are ever answered.
                    ++fetchCount;
                    return remote;
                },
            .onMappedRemote = [this](const QByteArray& object) { mappedRemote.push_back(object); },
        };
    }

    Signal<QByteArray> subscription(double interval = 60)
    {
        // The key is fixed, so subscriptions made in the same test share their work.
        return service.dataObjectWithSubscriptionKey("key", interval, source());
    }

    int fetchCountAfter(double seconds)
    {
        // The first settle() finishes work that was already queued, so that it sees the old time.
        // The second runs whatever the advance has made due, so the count is final when it is
        // read.
        settle();
        clock.advance(seconds);
        settle();
        return fetchCount;
    }

    // Declared before the service, so it exists when the service is built and outlives it.
    ManualClock clock;
    QELService service;
    std::optional<QByteArray> stored;
    Answer remote;
    int fetchCount = 0;
    Texts mappedRemote;
};

TEST_F(ServiceTest, AOneShotRequestDeliversWhatItCanAndReportsWhatItMust)
{
    // A stored copy that can be mapped comes first, and nothing is fetched to follow it if it is
    // enough. Unusable remote data is an error only when there was no stored value. IgnoreIfLocal
    // hides a network error on the same condition. An empty remote signal completes without an
    // error even when nothing was delivered.
    const struct {
        std::optional<QByteArray> stored;
        Answer remote;
        RemoteErrors remoteErrors;
        Texts values;
        QString errorDomain;
    } cases[] = {
        {"enough", Answer::never(), RemoteErrors::Report, {"enough"}, ""},
        {"old", answer("new"), RemoteErrors::Report, {"old", "new"}, ""},
        {"junk", answer("new"), RemoteErrors::Report, {"new"}, ""},
        {"old", answer("junk"), RemoteErrors::Report, {"old"}, ""},
        {"old", Answer::empty(), RemoteErrors::Report, {"old"}, ""},
        {"old", Answer::fail(networkError), RemoteErrors::Report, {"old"}, "network"},
        {"old", Answer::fail(networkError), RemoteErrors::IgnoreIfLocal, {"old"}, ""},
        {{}, Answer::fail(networkError), RemoteErrors::IgnoreIfLocal, {}, "network"},
        {{}, answer("junk"), RemoteErrors::IgnoreIfLocal, {}, "QELServouce"},
        {{}, Answer::empty(), RemoteErrors::Report, {}, ""},
    };
    for (const auto& one : cases) {
        // Names the failing row by its index, which needs the loop variable to be a reference.
        SCOPED_TRACE(&one - cases);
        stored = one.stored;
        remote = one.remote;
        const Recorder result(service.dataObjectWithKey(
            "key", source(), [](const QByteArray& object) { return object == "enough"; }, one.remoteErrors));
        ASSERT_TRUE(result.waitForEnd());
        settle();
        EXPECT_EQ(result.values(), one.values);
        EXPECT_EQ(result.error().value_or(Error()).domain, one.errorDomain);
    }
    // Only the rows at index 1 and 2 fetch "new". Junk never reaches the hook, nor do stored
    // copies.
    EXPECT_EQ(mappedRemote, Texts({"new", "new"}));
}

TEST_F(ServiceTest, ASubscriptionFailsOnlyBeforeItsFirstValue)
{
    // With nothing stored, the first failed fetch ends the subscription.
    remote = Answer::fail(networkError);
    const Recorder failed(subscription());
    ASSERT_TRUE(failed.waitForEnd());
    EXPECT_EQ(failed.error()->domain, "network");

    // Now "old" is delivered first, so the same network error is swallowed, and so is the junk
    // after it. The two equal answers that follow are both delivered.
    stored = "old";
    const Recorder retried(subscription());
    for (const Answer& next : {answer("junk"), answer("new"), answer("new")}) {
        // Lets the fetch in progress read the previous remote before it is replaced.
        settle();
        remote = next;
        fetchCountAfter(60);
    }
    EXPECT_EQ(retried.values(), Texts({"old", "new", "new"}));
    EXPECT_FALSE(retried.error() || retried.completed());
}

TEST_F(ServiceTest, ASubscriptionPicksUpACopyThatAnotherRequestStored)
{
    stored = "old";
    const Recorder result(subscription());
    fetchCountAfter(60);
    // The next round delivers the changed copy. The round after that finds the same copy and adds
    // nothing.
    stored = "pushed";
    fetchCountAfter(60);
    fetchCountAfter(60);
    EXPECT_EQ(result.values(), Texts({"old", "pushed"}));
}

TEST_F(ServiceTest, FetchesAtOnceThenOnlyWhileActiveAndNeverTwiceInFiveSeconds)
{
    // By the clock: a fetch at 0 despite the background, none at 60. Becoming active at 60 fetches
    // at once. The same event at 63 comes only 3 seconds later and is ignored. At 120 the interval
    // is due again.
    applicationState().set(ApplicationState::Background);
    const Recorder result(subscription());
    EXPECT_EQ(fetchCountAfter(0), 1);
    EXPECT_EQ(fetchCountAfter(60), 1);

    applicationState().set(ApplicationState::Active);
    kApplicationDidBecomeActiveNotification.post();
    EXPECT_EQ(fetchCountAfter(3), 2);
    kApplicationDidBecomeActiveNotification.post();
    EXPECT_EQ(fetchCountAfter(0), 2);
    EXPECT_EQ(fetchCountAfter(57), 3);
}

TEST_F(ServiceTest, SubscribersShareOneRequestUntilTheLastLeaves)
{
    // Outlives the recorders declared below it, whose destruction runs the hook that counts here.
    std::atomic<int> cancelCount = 0;
    stored = "old";
    remote = Answer::never() | finally([&] { ++cancelCount; });

    // Held by pointer so that each subscriber can leave at a chosen moment.
    auto first = std::make_unique<Recorder<QByteArray>>(subscription());
    settle();
    auto second = std::make_unique<Recorder<QByteArray>>(subscription());
    // The late subscriber gets the value at once, without a fetch of its own.
    EXPECT_EQ(second->values(), Texts{"old"});
    first.reset();
    EXPECT_EQ(fetchCountAfter(0), 1);
    EXPECT_EQ(cancelCount, 0);

    // The newest trigger wins.
    EXPECT_EQ(fetchCountAfter(60), 2);
    // The unanswered first fetch is cancelled when the second starts.
    EXPECT_EQ(cancelCount, 1);

    second.reset();
    EXPECT_EQ(cancelCount, 2);
    // After the last subscriber has left, the same key starts afresh with a third fetch.
    const Recorder third(subscription());
    EXPECT_EQ(fetchCountAfter(0), 3);
}

TEST(ServiceRegister, ARetryFromTheErrorHandlerStartsANewRequest)
{
    const QELServiceRegister requests;
    int attempts = 0;
    // The failed request must give up its key before the error reaches the handler. Otherwise the
    // retry would join the failure again instead of making the second attempt, which yields 7.
    const auto request = requests.multicastSignalForKey<int>(
        "key", [&] { return ++attempts == 1 ? Signal<int>::fail(networkError) : Signal<int>::just(7); });
    EXPECT_EQ(Recorder(request | catchError([&](const Error&) { return request; })).values(), std::vector{7});
}

TEST(ProgressConnectionRegister, SharesTheResultAndTheProgressOfOneDownload)
{
    const QELProgressConnectionRegister downloads;
    // One entry per started download. It is reached by index each time, because a later start may
    // move the elements.
    std::vector<std::pair<ProgressSubject, Subject<int>>> started;
    const auto request = [&](const QString& key) {
        return downloads.multicastSignalForKey<int>(key, [&](const ProgressSubject& progress) {
            return started.emplace_back(progress, Subject<int>()).second.signal();
        });
    };

    const auto first = request("a");
    // Asking for a signal starts nothing; the first subscription does.
    EXPECT_TRUE(started.empty());
    const Recorder firstResult(first.requestSignal);
    started.at(0).first.next(0.1f);
    started[0].first.next(0.4f);

    const auto second = request("a");
    // A late subscriber gets the latest progress, 0.4, but not the earlier 0.1.
    const Recorder progress(second.progressSignal);
    started[0].first.next(1);
    started[0].second.next(7);
    started[0].second.complete();
    EXPECT_EQ(progress.values(), std::vector({0.4f, 1.0f}));
    // The result is replayed after completion, and no second download has been started.
    EXPECT_EQ(Recorder(second.requestSignal).values(), std::vector{7});
    EXPECT_EQ(started.size(), 1u);

    // A response whose download was cancelled before it was subscribed to still gets one.
    const auto late = request("a");
    // The temporary recorder starts the download at index 1 and cancels it on destruction, so the
    // subscription to late has to start another at index 2.
    Recorder(request("a").requestSignal).values();
    const Recorder lateResult(late.requestSignal);
    started.at(2).second.next(8);
    EXPECT_EQ(lateResult.values(), std::vector{8});

    EXPECT_TRUE(Recorder(request("").requestSignal).completed());
}

// Each round of the main queue runs just the tasks that have been given a place.
TEST(LimitedQueue, StartsATaskOnlyWhenAPlaceIsFree)
{
    const LimitedQueue queue(2, mainQueue());
    QString order;
    for (const QChar name : QString("abcde"))
        queue.async([&order, name] { order += name; });
    // a and b take both places. When they finish, c and d can be scheduled for the next round, and
    // e for the last.
    for (const char* expected : {"ab", "abcd", "abcde"}) {
        runWaitingMainTasks();
        EXPECT_EQ(order, expected);
    }
}

TEST(WSProvider, KeepsTheLatestConnectionForEachSetOfParameters)
{
    QELWSProvider provider;
    // Connections are found by the content of their parameters. Adding the same set again replaces
    // the first connection, and removing id 2 leaves id 1 alone.
    provider.addConnection(answer("first"), {{"id", "1"}});
    provider.addConnection(answer("second"), {{"id", "1"}});
    provider.addConnection(answer("other"), {{"id", "2"}});
    provider.removeConnectionForParameters({{"id", "2"}});
    EXPECT_EQ(Recorder(provider.existingConnectionForParameters({{"id", "1"}}).value()).values().at(0).data, "second");
    EXPECT_FALSE(provider.existingConnectionForParameters({{"id", "2"}}));
}

} // namespace

} // namespace lumora
