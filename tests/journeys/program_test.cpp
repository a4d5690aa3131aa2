// The real program: its command line, its ways of ending, and a crash.
#include "journeys/harness/journey.h"

#include "crash_report.pb-c.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"

#include <QJsonDocument>

#include <csignal>

namespace lumora {
namespace {

using ProgramJourney = Journey;

// Each `run` is a process of its own that ends at once, while `program` stays up. What a command
// did is therefore looked for in the newsstand's requests and in the log of `program`, and the
// exit code tells only how the sender fared.
TEST_F(ProgramJourney, CommandsReachTheRunningProgramAndMistakesGetOneLine)
{
    for (const QStringList& mistake :
        {QStringList{"push", "{}"}, {"event", "quit"}, {"event", "earthquake"}, {"push", "{"}, {"--device", "watch"}}) {
        const ProcessResult result = AppProcess::run(mistake);
        EXPECT_GT(result.exitCode, 0) << qPrintable(mistake.join(' '));
        EXPECT_EQ(result.console.count('\n'), 1) << qPrintable(result.console);
    }
    EXPECT_TRUE(AppProcess::run({"--version"}).console.contains("1."));
    EXPECT_TRUE(AppProcess::run({"--help"}).console.contains("--server"));

    // With none running, `open` starts the app.
    const auto program = startProgram({"open", "lumora://open/site/url?url=" + percentEscaped(newsstand.siteUrl())});
    // The stylesheet is asked for by the page itself, so this shows that the site was really
    // loaded and not just that the link was accepted.
    ASSERT_TRUE(waitUntil([&] { return newsstand.requestCount("/site/site.css") > 0; }));
    EXPECT_EQ(
        AppProcess::run({"open", "lumora://open/game/url?url=" + percentEscaped(newsstand.gameUrl())}).exitCode, 0);
    EXPECT_TRUE(waitUntil([&] { return newsstand.requestCount("/game/") > 0; }));

    EXPECT_EQ(AppProcess::run({"push", R"({"action": {"command": "sync-pub:travel"}})"}).exitCode, 0);
    EXPECT_TRUE(program->waitForLog("Finished the push: new data"));
    // The order matters: `wifi` and `foreground` undo `cellular` and `background` before the fetch
    // is asked for.
    for (const char* event : {"memory-warning", "background", "cellular", "wifi", "foreground", "background-fetch"})
        EXPECT_EQ(AppProcess::run({"event", event}).exitCode, 0) << event;
    EXPECT_TRUE(program->waitForLog("Finished the background fetch: no data"));

    const ProcessResult result = program->quit();
    EXPECT_EQ(result.exitCode, 0);
    // Whatever the program had to say belongs in its log; the console must stay empty for its
    // whole life.
    EXPECT_EQ(result.console, "");
}

TEST_F(ProgramJourney, SignalsEndItCleanlyAndTheNextRunIsTheSameInstallation)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        const auto program = startProgram();
        // The token is read from the registration request, so that has to have been made first.
        ASSERT_TRUE(program->waitForLog("[PUSH] Did register pushtoken"));
        const QString token = newsstand.requests("/push/").last().path.section('/', -1);
        EXPECT_EQ(token.size(), 64);
        // The push token must reach the service but never the log.
        EXPECT_FALSE(program->log().contains(token));

        program->sendSignal(signal);
        const ProcessResult result = program->waitForExit();
        // A signal left to its default action would end the process without an exit code of its
        // own, so zero means that the program shut itself down.
        EXPECT_EQ(result.exitCode, 0) << signal;
        EXPECT_EQ(result.console, "");
    }
    // The path ends in the token, so equal paths from the first and the second run mean that the
    // token was kept between them.
    const auto registrations = newsstand.requests("/push/");
    EXPECT_EQ(registrations.first().path, registrations.last().path);
}

LUMORA_JOURNEY_ON_BOTH_DEVICES(CrashJourney);

// Goes through four launches: one that crashes, one whose report is refused, one whose report is
// taken, and one that must have nothing left to send.
TEST_P(CrashJourney, TheReportArrivesAtTheNextLaunchThatReachesTheService)
{
    const QString settings = temporaryFolder() + "/settings.json";
    ASSERT_TRUE(replaceFile(
        settings, QJsonDocument(QJsonObject{{"crashReportAddress", newsstand.url("/crashes/new")}}).toJson()));

    // With the web engine up, since that has a way of its own with signals.
    const auto doomed = startProgram({"open", "lumora://open/site/url?url=" + percentEscaped(newsstand.siteUrl())});
    ASSERT_TRUE(waitUntil([&] { return newsstand.requestCount("/site/site.css") > 0; }));
    // Leaves a recognisable line in the log, which is awaited before the crash and looked for in
    // the report below.
    AppProcess::run({"push", R"({"last": "words"})"});
    ASSERT_TRUE(doomed->waitForLog("words"));
    doomed->sendSignal(SIGSEGV);
    EXPECT_NE(doomed->waitForExit().exitCode, 0);

    // Fails one request only, so the report has to survive the second launch to be sent by the
    // third.
    newsstand.addFault({.pattern = "/crashes/", .times = 1});
    // Each program is a temporary that is dropped at the end of its statement, before the next one
    // starts.
    ASSERT_TRUE(startProgram({"--settings", settings})->waitForLog("Could not send a crash report"));
    ASSERT_TRUE(startProgram({"--settings", settings})->waitForLog("Sent a crash report"));
    ASSERT_TRUE(startProgram({"--settings", settings})->waitForFirstScreen());
    const auto posts = newsstand.requests("/crashes/");
    ASSERT_EQ(posts.size(), 2) << "A report that was taken is not sent again";

    const QByteArray& body = posts.last().body;
    // The unpacked message is allocated by protobuf-c and has to be released by its own function,
    // with the same null (default) allocator. A body that cannot be parsed gives null, for which
    // the deleter is not called.
    const std::unique_ptr<Lumora__CrashReport, void (*)(Lumora__CrashReport*)> report(
        lumora__crash_report__unpack(nullptr, size_t(body.size()), reinterpret_cast<const uint8_t*>(body.data())),
        [](Lumora__CrashReport* unpacked) { lumora__crash_report__free_unpacked(unpacked, nullptr); });
    ASSERT_TRUE(report);
    EXPECT_STREQ(report->app_identifier, "5d1c07a9e3f2468b9a0c1e7d3b5f8246");
    EXPECT_EQ(report->signal, SIGSEGV);
    // Pushed with a space after the colon but sought without one, as the log holds the JSON
    // written anew.
    EXPECT_TRUE(QString(report->log).contains(R"({"last":"words"})"));
    QStringList modules;
    for (const Lumora__StackFrame* frame : std::span(report->frames, report->n_frames))
        modules << frame->module;
    EXPECT_TRUE(modules.contains("lumora") && modules.contains("libc.so.6")) << qPrintable(modules.join(' '));
}

} // namespace
} // namespace lumora
