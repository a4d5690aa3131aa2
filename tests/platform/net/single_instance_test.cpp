/*
 * Checks what a launch does with its arguments, the settings file and the home folder: fail with
 * one line, print and end, become the instance, or hand its command to the one already running.
 * The launches go through launch(), which runs beginLaunch on another thread and captures what it
 * prints, so that an instance living on the test's own thread can answer meanwhile. The socket
 * file in the home folder is where a launch and the instance meet.
 */
#include "platform/net/single_instance.h"

#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/settings.h"
#include "platform/net/reachability.h"
#include "support/waiting.h"

#include <QLocalSocket>

#include <csignal>
#include <future>
#include <sys/wait.h>

namespace lumora {

namespace {

using testing::HasSubstr;

struct Outcome {
    Launch launch;
    std::string output;
    std::string errors;
};

// Runs beside the event loop, as a second process would.
Outcome launch(const QStringList& arguments)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto result = std::async(std::launch::async, beginLaunch, arguments);
    // Polls instead of blocking in get(), which would hold up the thread on which an earlier
    // instance has to answer.
    EXPECT_TRUE(waitUntil([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    // A braced list is evaluated from left to right, so get() has returned before the captured
    // text is collected.
    return {result.get(), testing::internal::GetCapturedStdout(), testing::internal::GetCapturedStderr()};
}

TEST(Launch, AMistakeGetsOneClearLineAndNoInstance)
{
    const QString brokenSettings = documentsFolder() + "/broken.json";
    ASSERT_TRUE(replaceFile(brokenSettings, "{"));
    // Each case pairs arguments with text that the error must contain. The address with a line
    // break also checks that such input does not split the message in two, and /proc/lumora is a
    // folder that cannot be created.
    const std::pair<QStringList, const char*> cases[] = {
        {{"--colour"}, "unknown option '--colour'"},
        {{"--home"}, "--home needs a value"},
        {{"--device", "watch"}, "tablet or phone"},
        {{"--server", "ftp://example.test"}, "scheme, host and port"},
        {{"--server", "http://example.test/api"}, "scheme, host and port"},
        {{"--settings", "/no/such/file"}, "/no/such/file"},
        {{"--settings", brokenSettings}, "broken.json"},
        {{"read"}, "unknown command 'read'"},
        {{"open"}, "takes one address"},
        {{"open", "two\nlines"}, "not an address"},
        {{"push", "{\"action\":"}, "not valid JSON"},
        {{"push", "[1]"}, "JSON object"},
        {{"event", "reboot"}, "memory-warning"},
        {{"event", "quit", "now"}, "takes one event name"},
        {{"event", "quit"}, "no instance is running"},
        {{"--home", "/no/such/home", "push", "{}"}, "no instance is running in /no/such/home"},
        {{"--home", "/proc/lumora"}, "/proc/lumora"},
    };
    for (const auto& [arguments, line] : cases) {
        const Outcome outcome = launch(arguments);
        EXPECT_FALSE(outcome.launch.instance) << line;
        EXPECT_NE(outcome.launch.exitCode, 0) << line;
        EXPECT_THAT(outcome.errors, HasSubstr(line));
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
    }
}

TEST(Launch, HelpAndVersionOnlyPrint)
{
    for (const auto& [option, text] : {std::pair{"--help", "push JSON"}, {"--version", "Lumora+ 1."}}) {
        const Outcome outcome = launch({option});
        EXPECT_FALSE(outcome.launch.instance);
        EXPECT_EQ(outcome.launch.exitCode, 0);
        EXPECT_THAT(outcome.output, HasSubstr(text));
    }
}

TEST(Launch, OpenWithoutAnInstanceStartsOneWithTheOptionsApplied)
{
    const QString home = documentsFolder() + "/other";
    const QString settings = documentsFolder() + "/settings.json";
    // The file names a server too, and the option must win over it, while clientVersion comes from
    // the file alone. The server's trailing slash is expected to be dropped.
    ASSERT_TRUE(replaceFile(settings, R"({"server": "http://overruled.test", "clientVersion": "7"})"));

    const Outcome outcome = launch({"--server", "https://paper.test:8443/", "--settings", settings, "--device=phone",
        "--home", home, "open", "lumora://open/article/7"});
    ASSERT_TRUE(outcome.launch.instance);
    EXPECT_EQ(std::get<OpenCommand>(outcome.launch.commandLine.command.value()).url, "lumora://open/article/7");
    EXPECT_EQ(homeFolder(), home);
    EXPECT_EQ(Settings::text("server"), "https://paper.test:8443");
    EXPECT_EQ(Settings::text("clientVersion"), "7");
    EXPECT_EQ(Device::kind(), DeviceKind::Phone);
}

TEST(SingleInstance, LaterLaunchesHandTheirCommandsOver)
{
    // Far longer than a socket's path may be.
    setHomeFolder(homeFolder() + '/' + QString(200, 'h'));
    const Outcome first = launch({});
    ASSERT_TRUE(first.launch.instance);
    EXPECT_FALSE(QFileInfo(homeFolder() + "/instance.socket").permissions() & (QFile::WriteGroup | QFile::WriteOther));
    QList<QStringList> received;
    first.launch.instance->listen([&](const AppCommand& command) { received << commandWords(command); });

    QList<QStringList> sent{{"open", "lumora://open/site/url?url=a%2Fb&c=æ"}, {"push", R"({"alert":"two\nlines"})"},
        {"event", "cellular"}, {}};
    for (const QStringList& arguments : sent) {
        const Outcome later = launch(arguments);
        EXPECT_FALSE(later.launch.instance);
        EXPECT_EQ(later.launch.exitCode, 0) << later.errors;
    }
    // A launch without arguments must arrive as the event that brings the app to the foreground,
    // so the empty entry is replaced before the lists are compared.
    sent.last() = QStringList{"event", "foreground"};
    EXPECT_EQ(received, sent);
    // The event was also acted on, not just passed to the handler.
    EXPECT_EQ(Reachability::shared().status(), NetworkStatus::Cellular);
}

TEST(SingleInstance, AnswersNonsenseWithoutActingOnIt)
{
    const auto instance = SingleInstance::claim(homeFolder()).value();
    // It connects before the instance listens, as a command does while the app is starting.
    QLocalSocket client;
    client.connectToServer(homeFolder() + "/instance.socket");
    // This is valid JSON, but its second word is a number and not a string, so the line must get
    // an answer without reaching the handler.
    client.write("[\"push\", 7]\n");
    client.flush();

    instance->listen([](const AppCommand&) { ADD_FAILURE(); });
    ASSERT_TRUE(waitUntil([&] { return client.canReadLine(); }));
    EXPECT_TRUE(client.readLine().contains("the push"));
}

TEST(SingleInstance, AKilledInstanceLeavesTheFolderFree)
{
    const pid_t child = fork();
    if (child == 0) {
        const auto instance = SingleInstance::claim(homeFolder());
        // SIGKILL runs no destructors, so the socket file stays behind, and the child never gets
        // past this line into the rest of the test.
        raise(SIGKILL);
    }
    waitpid(child, nullptr, 0);
    // Without the leftover file, the launches below would not meet a stale socket at all.
    ASSERT_TRUE(QFileInfo::exists(homeFolder() + "/instance.socket"));

    EXPECT_THAT(launch({"event", "quit"}).errors, HasSubstr("no instance is running"));
    EXPECT_TRUE(launch({}).launch.instance);
}

} // namespace

} // namespace lumora
