/*
 * Checks that what is written to disk survives failed writes, damaged content and new runs. Each
 * test works on real files in the application's folders and reads them back, either directly or
 * through a second object on the same path.
 */
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/settings.h"
#include "platform/base/user_defaults.h"
#include "support/log_capture.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace lumora {

TEST(Files, AFailedWriteKeepsTheOldContentAndLeavesNoDraft)
{
    // The folders do not exist yet, so replaceFile() has to create them.
    const QString folder = documentsFolder() + "/new/folder";
    ASSERT_TRUE(replaceFile(folder + "/file", "old"));

    rlimit original;
    getrlimit(RLIMIT_FSIZE, &original);
    // The hard limit stays as it was, because an ordinary process could not raise it again.
    const rlimit small{10, original.rlim_max};
    // By default this signal ends the process. When it is ignored, the write fails with EFBIG
    // instead, so this has to come before the limit.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const auto result = replaceFile(folder + "/file", QByteArray(100, 'x'));
    // The limit holds for the whole process, so it is lifted before anything else is written, such
    // as the report of a failed expectation.
    setrlimit(RLIMIT_FSIZE, &original);

    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, EFBIG);
    EXPECT_EQ(readFile(folder + "/file").value(), "old");
    // Hidden files count too, so a draft with a leading dot would be found.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(UserDefaults, RecoverFromADamagedFileAndLastToTheNextRun)
{
    const LogCapture log;
    const QString path = libraryFolder() + "/defaults.json";
    // The JSON breaks off in the middle, so nothing can be read from it. The defaults must start
    // empty and still be able to save.
    ASSERT_TRUE(replaceFile(path, "{\"cut\": "));
    {
        UserDefaults defaults(path);
        defaults.set("kept", 3);
        defaults.set("dropped", true);
        defaults.remove("dropped");
    }
    // The first object is gone by now, so the values can come from the file alone.
    const UserDefaults defaults(path);
    EXPECT_EQ(defaults.value("kept").toInt(), 3);
    EXPECT_FALSE(defaults.contains("dropped"));
}

TEST(Settings, OverridesReplaceOnlyTheirOwnKeys)
{
    const QString path = documentsFolder() + "/settings.json";
    ASSERT_TRUE(replaceFile(path, R"({"server": "http://localhost:1"})"));
    ASSERT_TRUE(Settings::loadOverrides(path));
    EXPECT_EQ(Settings::text("server"), "http://localhost:1");
    EXPECT_FALSE(Settings::text("appIdentifier").isEmpty());

    // This is valid JSON but not an object, so it has no keys to take over and is refused.
    ASSERT_TRUE(replaceFile(path, "[]"));
    EXPECT_FALSE(Settings::loadOverrides(path));
}

TEST(Log, EachRunArchivesTheFileOfTheRunBefore)
{
    const RollingLog files{cachesFolder() + "/Logs", 1000, 1};
    // Each new sink archives the file of the one before, and one archive is kept. When the third
    // starts, "second" is archived and "first" is dropped.
    for (const char* run : {"first", "second", "third"}) {
        const Disposable sink = addRollingFileLogSink(LogLevel::Info, nullptr, files).value();
        // Messages are formatted in the manner of printf: %s is replaced, while the braces stay as
        // they are.
        LOG_INFO("%s {}", run);
        LOG_VERBOSE("too fine");
        sink.dispose();
    }
    ASSERT_EQ(files.archivedFiles().size(), 1);
    EXPECT_EQ(readFile(files.archivedFiles()[0]).value(), "second {}\n");
}

} // namespace lumora
