/*
 * Runs a download session against a scripted server on this machine and compares the lines that a
 * listener writes down. The path of a request decides whether its answer is whole, cut short or
 * left hanging. Reports reach the listener through the main queue while a test waits, and most
 * tests wait for "idle", which ends a batch and empties the list for the next one. The temporary
 * folder is watched as well, since its files show how many downloads have begun and whether they
 * were cleaned up.
 */
#include "platform/net/download_session.h"

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/net/reachability.h"
#include "scripted_server.h"
#include "support/waiting.h"

#include <QDirIterator>

namespace lumora {

namespace {

using Exchange = ScriptedServer::Exchange;

QStringList temporaryFiles()
{
    QStringList files;
    for (QDirIterator entries(temporaryFolder(), QDir::Files, QDirIterator::Subdirectories); entries.hasNext();)
        files << entries.next();
    return files;
}

// Writes what it hears as lines. It runs on the main queue, so the tests decide when.
struct Listener final : DownloadDelegate {
    void didFinishDownloading(DownloadSession&, const DownloadTask& task, const QString& file) override
    {
        // The file is read inside the callback, so the line shows what it held at the moment it
        // was handed over.
        heard << QString("%1 %2 %3").arg(nameOf(task)).arg(task.response()->statusCode).arg(readFile(file).value());
    }
    void didComplete(DownloadSession&, const DownloadTask& task, const std::optional<Error>& error) override
    {
        // A task that ended without an error is written as 0.
        heard << QString("%1 ended %2").arg(nameOf(task)).arg(error ? error->code : 0);
    }
    void didFinishEvents(DownloadSession&) override { heard << "idle"; }

    // Goes by the address first asked for, so a redirected task keeps its name: /moved stays
    // "moved" although /file answered it.
    static QString nameOf(const DownloadTask& task) { return QUrl(task.originalRequest().url).fileName(); }

    QStringList heard;
};

class DownloadSessionTest : public testing::Test {
protected:
    DownloadTaskPtr start(const QString& path)
    {
        // A new task does nothing until it is resumed.
        auto task = session->downloadTask({server.url(path)});
        task->resume();
        return task;
    }

    QStringList heardUntilIdle()
    {
        EXPECT_TRUE(waitUntil([&] { return listener->heard.contains("idle"); }));
        // Empties the list as it returns it. An "idle" left behind would end the next wait at
        // once.
        return std::exchange(listener->heard, {});
    }

    void answer(const Exchange& exchange) const
    {
        const QByteArray path = exchange.path();
        if (path == "/moved")
            return exchange.answer(302, "moved", "Location: /file");
        if (path == "/missing")
            return exchange.answer(404);
        // Other paths get a whole answer too once a test has cleared isStalling, which lets a
        // second try succeed where the first one hung.
        if (path == "/file" || !isStalling)
            return exchange.answer(200, "content");
        // Promises 7 bytes and sends 3. For /cut the handler then returns and the connection ends
        // 4 bytes short; for the rest it stays open in silence.
        exchange.send("HTTP/1.1 200 OK\r\nContent-Length: 7\r\n\r\ncon");
        if (path != "/cut")
            exchange.stall();
    }

    // Declared before the server, whose handler reads it while the test may be changing it, hence
    // the atomic. The session comes last and so is destroyed first, while the server and the
    // listener still exist.
    std::atomic<bool> isStalling = true;
    ScriptedServer server{[this](const Exchange& exchange) { answer(exchange); }};
    const std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    const std::shared_ptr<DownloadSession> session
        = DownloadSession::create({"test", CellularAccess::Forbidden}, listener, mainQueue());
};

TEST_F(DownloadSessionTest, HandsOverWholeAnswersOnlyAndLeavesNoFiles)
{
    // A status of 404 is still an answer, handed over with an empty body and no error. The cut one
    // has no hand-over line, just its end.
    const std::pair<QString, QStringList> cases[] = {
        {"/file", {"file 200 content", "file ended 0", "idle"}},
        {"/moved", {"moved 200 content", "moved ended 0", "idle"}},
        {"/missing", {"missing 404 ", "missing ended 0", "idle"}},
        {"/cut", {"cut ended -1005", "idle"}},
    };
    for (const auto& [path, expected] : cases) {
        start(path);
        EXPECT_EQ(heardUntilIdle(), expected);
    }
    EXPECT_TRUE(waitUntil([] { return temporaryFiles().isEmpty(); }));
}

TEST_F(DownloadSessionTest, StreamsToAFileAndTimesOutOnlyTheTasksThatHadTheirTurn)
{
    ManualClock clock;
    for (int i = 0; i < 6; ++i)
        start("/stall");
    start("/file");
    // Seven tasks were started but six files appear: the stalled ones hold all the places, and
    // /file has to wait for one.
    ASSERT_TRUE(waitUntil([] { return temporaryFiles().size() == 6; }));

    // One jump runs out the time of the six at once. Time spent waiting for a place does not
    // count, so /file still gets through afterwards.
    clock.advance(61);
    const QStringList heard = heardUntilIdle();
    // Counted rather than compared as a list, so the order of the reports does not matter.
    EXPECT_EQ(heard.count("stall ended -1001"), 6);
    EXPECT_TRUE(heard.contains("file 200 content"));
}

TEST_F(DownloadSessionTest, WaitsForANetworkThatItMayUseAndThenStartsOver)
{
    const auto task = start("/stall");
    ASSERT_TRUE(waitUntil([] { return temporaryFiles().size() == 1; }));

    // This session may not use a cellular network, so the change breaks off its running transfer,
    // and the server sees that exchange finish.
    Reachability::shared().overrideStatus(NetworkStatus::Cellular);
    ASSERT_TRUE(waitUntil([&] { return server.finishedCount() == 1; }));
    start("/file");
    // Changed only after the first exchange is over, so the stalled task meets a whole answer when
    // it starts again.
    isStalling = false;

    // A session that may use the cellular network shows that the server can be reached. The one
    // that may not has had the same time to send something by then.
    const auto otherListener = std::make_shared<Listener>();
    const auto cellular = DownloadSession::create({"cellular", CellularAccess::Allowed}, otherListener, mainQueue());
    cellular->downloadTask({server.url("/file")})->resume();
    ASSERT_TRUE(waitUntil([&] { return otherListener->heard.contains("file ended 0"); }));
    // The broken /stall and the other session's /file make two. This session's own /file has not
    // gone out.
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(listener->heard, QStringList());
    // To its owner, a task that waits for a network is still running, and the break is not
    // reported.
    EXPECT_EQ(task->state(), DownloadTask::State::Running);

    Reachability::shared().overrideStatus(NetworkStatus::WiFi);
    EXPECT_THAT(heardUntilIdle(), testing::IsSupersetOf({QString("stall 200 content"), QString("file 200 content")}));
}

TEST_F(DownloadSessionTest, ACancelIsTheOnlyThingHeardOfATaskInAnyState)
{
    const auto suspended = session->downloadTask({server.url("/suspended")});
    const auto running = start("/stall");
    const auto finished = start("/file");
    // No event loop runs here, so the finished task's report stays on the queue.
    while (finished->state() != DownloadTask::State::Completed)
        std::this_thread::yield();

    // Cancelling works even on the completed task, because its report has not been delivered yet.
    for (const auto& task : session->tasks())
        EXPECT_TRUE(task->cancel());
    EXPECT_FALSE(running->cancel());
    // The finished task comes first, with its success replaced by -999 and without a hand-over
    // line. The stalled one is reported once, since its second cancel was refused.
    EXPECT_EQ(heardUntilIdle(), QStringList({"file ended -999", "suspended ended -999", "stall ended -999", "idle"}));
    EXPECT_TRUE(waitUntil([] { return temporaryFiles().isEmpty(); }));
}

TEST_F(DownloadSessionTest, ReportsAFileThatCannotBeWritten)
{
    // The session named "test" keeps its files in "downloads-test". With a plain file of that name
    // in the way, nothing can be written there.
    ASSERT_TRUE(replaceFile(temporaryFolder() + "/downloads-test", "in the folder's place"));
    start("/file");
    EXPECT_EQ(heardUntilIdle(), QStringList({"file ended -3003", "idle"}));
}

TEST(DownloadSession, DeletesWhatAKilledRunLeftBehind)
{
    ASSERT_TRUE(replaceFile(temporaryFolder() + "/downloads-test/7", "half"));
    // The old file is gone by the time create returns, as the next check does not wait.
    DownloadSession::create({"test"}, {}, mainQueue());
    EXPECT_EQ(temporaryFiles(), QStringList());
}

} // namespace

} // namespace lumora
