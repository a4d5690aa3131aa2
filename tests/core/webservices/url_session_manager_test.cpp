/*
 * Exercises the download sessions, one for general use and one for cellular data, while the test
 * overrides the network status. Each download carries an issue id in a header, and the listener
 * turns the end of each task into a line of text, so a test can follow a download from one session
 * to the other. The sessions, their delegate and the reachability are reached through static calls
 * and shared objects, so the fixture installs its listener before each test. A last test covers
 * the reachability announcements.
 */
#include "core/webservices/url_session_manager.h"

#include "core/webservices/reachability_manager.h"
#include "fixtures/newsstand_fixture.h"
#include "platform/net/reachability.h"
#include "platform/reactive/app_events.h"
#include "platform/reactive/subject.h"
#include "support/recorder.h"

#include <future>

namespace lumora {

namespace {

using Manager = QELURLSessionManager;
using Lines = std::vector<QString>;

struct Listener final : DownloadDelegate {
    void didFinishDownloading(DownloadSession&, const DownloadTask&, const QString&) override {}
    void didComplete(DownloadSession& session, const DownloadTask& task, const std::optional<Error>& error) override
    {
        // Gives lines such as "qel_background 1 done": the last dotted part of the session
        // identifier, the issue id and the outcome. Any error is written as "cancelled".
        ends.next(QString("%1 %2 %3")
                      .arg(session.identifier().section('.', -1), task.originalRequest().headers["X-Qel-Info-Issue-Id"],
                          error ? "cancelled" : "done"));
    }

    Subject<QString> ends;
};

class SessionManagerTest : public testing::Test, public NewsstandFixture {
protected:
    // Members are initialised before this body runs, so the listener already exists.
    SessionManagerTest() { Manager::setUpSessionManagerWithDelegate(listener); }

    void download(const QString& issueId)
    {
        Manager::downloadSession()
            ->downloadTask({.url = newsstand.configurationUrl(), .headers = {{"X-Qel-Info-Issue-Id", issueId}}})
            ->resume();
    }

    static bool hasTasks()
    {
        std::promise<bool> answer;
        // The question is put before enterBackground(), and get() then blocks until the answer
        // comes. The callback may run only once, because a promise accepts a single value.
        Manager::sessionsHaveUncompletedTasks([&](bool pending) { answer.set_value(pending); });
        Manager::enterBackground();
        return answer.get_future().get();
    }

    // Must stay above ends, which subscribes to this object's signal when it is initialised.
    const std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    const Recorder<QString> ends{listener->ends.signal()};
};

TEST_F(SessionManagerTest, AllowingCellularDataMovesAWaitingDownload)
{
    Reachability::shared().overrideStatus(NetworkStatus::Cellular);
    download("1");
    EXPECT_TRUE(hasTasks());
    EXPECT_TRUE(Manager::instance().isStoppedDueToNetworkConditions.get());

    // The waiting task cannot change session, so it is cancelled in one and started again in the
    // other. One download therefore gives two lines.
    Manager::setUseCellularDataForDownload(true);
    EXPECT_FALSE(Manager::instance().isStoppedDueToNetworkConditions.get());
    ASSERT_TRUE(ends.waitForValues(2));
    EXPECT_EQ(ends.values(), Lines({"qel_background 1 cancelled", "qel_background_mobile 1 done"}));
    EXPECT_FALSE(hasTasks());
}

TEST_F(SessionManagerTest, ForbiddingCellularDataMovesARunningDownloadBackToWaitForWiFi)
{
    Manager::setUseCellularDataForDownload(true);
    Reachability::shared().overrideStatus(NetworkStatus::Cellular);
    // Holds back the first answer, so the download is still running when the setting changes. With
    // times at 1, the restarted download gets through.
    newsstand.addFault({.kind = NewsstandFault::Kind::Hold, .times = 1});
    download("1");
    ASSERT_TRUE(waitUntil([&] { return newsstand.requestCount() == 1; }));

    Manager::setUseCellularDataForDownload(false);
    ASSERT_TRUE(ends.waitForValues(1));
    // The cancelled task already has a successor, which waits for Wi-Fi.
    EXPECT_TRUE(hasTasks());

    Reachability::shared().overrideStatus(NetworkStatus::WiFi);
    EXPECT_FALSE(Manager::instance().isStoppedDueToNetworkConditions.get());
    ASSERT_TRUE(ends.waitForValues(2));
    EXPECT_EQ(ends.values(), Lines({"qel_background_mobile 1 cancelled", "qel_background 1 done"}));
}

TEST_F(SessionManagerTest, CancellingEverythingSparesTheNextIssuesTasks)
{
    // Without a network neither download can finish before the cancellation.
    Reachability::shared().overrideStatus(NetworkStatus::NotReachable);
    download("removed");
    Manager::cancelCurrentTasksInSessions();
    // Added without waiting for the cancellation to end, which must cover only tasks that existed
    // when it was called.
    download("next");

    Reachability::shared().overrideStatus(NetworkStatus::WiFi);
    ASSERT_TRUE(ends.waitForValues(2));
    EXPECT_EQ(ends.values(), Lines({"qel_background removed cancelled", "qel_background next done"}));
}

TEST_F(SessionManagerTest, TheSessionsKeepTheirDelegateWhileItLives)
{
    // A second delegate is ignored while the first one lives. Once the session has none, the same
    // call installs one.
    Manager::setUpSessionManagerWithDelegate(std::make_shared<Listener>());
    EXPECT_EQ(Manager::downloadSession()->delegate(), listener);

    Manager::downloadSession()->setDelegate({});
    Manager::setUpSessionManagerWithDelegate(listener);
    EXPECT_EQ(Manager::downloadSession()->delegate(), listener);
}

TEST_F(SessionManagerTest, ResigningActiveWaitsForTheDelegateQueue)
{
    bool isDone = false;
    Manager::delegateQueue().setSuspended(true);
    Manager::delegateQueue().async([&] { isDone = true; });
    // post() blocks this thread until the delegate queue has run its work, so another queue has to
    // resume it.
    backgroundQueue().async([] { Manager::delegateQueue().setSuspended(false); });
    kApplicationWillResignActiveNotification.post();
    EXPECT_TRUE(isDone);
}

TEST_F(SessionManagerTest, ACompletionHandlerIsHandedOutOnce)
{
    Manager::instance().setSessionCompletionHandler("session", [] {});
    // Taking the handler also removes it, so the second call finds none.
    EXPECT_TRUE(Manager::instance().takeSessionCompletionHandler("session"));
    EXPECT_FALSE(Manager::instance().takeSessionCompletionHandler("session"));
}

TEST(ReachabilityManager, AnnouncesOnlyChangesBetweenReachableAndNot)
{
    const Recorder changes(kReachabilityStatusDidChangeNotification.signal());
    EXPECT_FALSE(QELReachabilityManager::instance().gotInternetConnection());
    QELReachabilityManager::startListening();
    EXPECT_TRUE(QELReachabilityManager::instance().gotInternetConnection());

    Reachability::shared().overrideStatus(NetworkStatus::Cellular);
    // The one change is the step to reachable when listening began. Moving to cellular keeps the
    // connection and adds none; losing it adds the second.
    EXPECT_EQ(changes.values().size(), 1u);
    Reachability::shared().overrideStatus(NetworkStatus::NotReachable);
    EXPECT_EQ(changes.values().size(), 2u);
    EXPECT_FALSE(QELReachabilityManager::instance().gotInternetConnection());
}

} // namespace

} // namespace lumora
