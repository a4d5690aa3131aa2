/*
 * Tests crash recording by really crashing: a forked child writes its record and dies, and the
 * parent then reads the file. The reporter test leaves such a record among older reports and
 * checks what startCrashReporter() makes of them. The last test covers which log lines of earlier
 * runs can be read back.
 */
#include "app/crash_reports/crash_record.h"

#include "app/crash_reports/crash_reporter.h"
#include "app/logging.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "support/log_capture.h"
#include "support/waiting.h"

#include <QDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace lumora {
namespace {

[[gnu::noinline]] int overflowTheStack(int depth)
{
    // The volatile array and the addition after the call keep each frame on the stack; as a tail
    // call this could become a loop that never overflows.
    volatile int kept[64] = {depth};
    return depth < 0 ? 0 : overflowTheStack(depth + 1) + kept[0];
}

// Returns the signal that ended the child.
int crashInAChild(const QString& recordPath, void (*crash)())
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit noCoreDumps{};
        setrlimit(RLIMIT_CORE, &noCoreDumps);
        // Or a sanitizer would have the last word.
        std::signal(SIGSEGV, SIG_DFL);
        recordCrashesIn(recordPath, "1.2+3");
        crash();
        // Reached if crash() returns. The child then leaves without the parent's exit handlers,
        // and the result is 0.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(CrashRecord, HoldsTheSignalAndTheStackHoweverTheProcessDies)
{
    // The first leaves no room on the stack for an ordinary signal handler, the second dies on a
    // thread other than the main one.
    const std::pair<void (*)(), int> crashes[] = {
        {[] { overflowTheStack(0); }, SIGSEGV},
        {[] { std::thread(std::abort).join(); }, SIGABRT},
    };
    const QString path = temporaryFolder() + "/record";
    for (const auto& [crash, signal] : crashes) {
        EXPECT_EQ(crashInAChild(path, crash), signal);
        const QByteArray data = readFile(path).value();
        const auto record = CrashRecord::parse(data);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->signal, signal);
        EXPECT_EQ(record->appVersion, "1.2+3");
        ASSERT_GT(record->frames.size(), 3u);
        EXPECT_EQ(record->frames.front().module, "app_tests");
        // A record that was cut short is refused, not read in part.
        EXPECT_FALSE(CrashRecord::parse(data.left(100)));
    }
}

TEST(CrashReporter, WithoutAnAddressKeepsTheNewestFewReports)
{
    const QDir folder(libraryFolder() + "/CrashReports");
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(replaceFile(folder.filePath(QString("100000000%1-old.report").arg(i)), "old"));
    crashInAChild(folder.filePath("last-crash"), std::abort);

    startCrashReporter([] { return "the last line"; });
    settle();
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    // Six old reports and the new one make seven. The names sort by number, so those ending in 0
    // and 1 are gone.
    ASSERT_EQ(files.size(), 5);
    EXPECT_EQ(files.first(), "1000000002-old.report");
    EXPECT_TRUE(readFile(folder.filePath(files.last())).value().endsWith("the last line"));
}

TEST(CrashLog, IsTheEndOfTheRunBeforeAndNeverOfThisOne)
{
    // The sink ends with the call, so each call stands for one run of the app.
    const auto run = [](const QString& line) {
        Lifetime sink;
        sink.add(addRollingFileLogSink(LogLevel::Info, {}, appLogFiles()).value());
        LOG_INFO("%@", line);
    };
    run("blåbær");
    EXPECT_EQ(getLogFilesContentWithMaxSize(100), "");
    run("second");
    EXPECT_EQ(getLogFilesContentWithMaxSize(100), "blåbær\n");
    // The limit counts characters, not bytes: å, b, æ, r and the line end are five characters but
    // seven bytes in UTF-8.
    EXPECT_EQ(getLogFilesContentWithMaxSize(5), "åbær\n");

    // The byte ff occurs in no UTF-8 text, and a log that cannot be decoded gives an empty result.
    ASSERT_TRUE(replaceFile(appLogFiles().archivedFiles().first(), "not \xff text"));
    EXPECT_EQ(getLogFilesContentWithMaxSize(100), "");
}

} // namespace
} // namespace lumora
