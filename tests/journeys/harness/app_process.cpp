/*
 * Runs the built program as a child process on the test's home folder, collecting its output and
 * reading its log file from disk. The constructor remembers the log as it stood before the start,
 * so that log() can tell this run's from the one before, and the waits for a text or for the first
 * screen build on log(). quit() sends its event by running the program a second time, briefly, and
 * then waits for the first process to end.
 */
#include "journeys/harness/app_process.h"

#include "app/logging.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "support/waiting.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace lumora {

namespace {

// The current log is the file that is not among the archived ones. A missing or unreadable file
// gives the same empty array as an empty log.
QByteArray currentLog()
{
    const RollingLog files = appLogFiles();
    for (const QFileInfo& file : QDir(files.folder).entryInfoList(QDir::Files)) {
        if (!files.archivedFiles().contains(file.filePath()))
            return readFile(file.filePath()).value_or(QByteArray());
    }
    return {};
}

} // namespace

ProcessResult AppProcess::run(const QStringList& arguments) { return AppProcess(arguments).waitForExit(); }

QString AppProcess::builtProgram() { return QCoreApplication::applicationDirPath() + "/lumora"; }

AppProcess::AppProcess(const QStringList& arguments, const QString& program)
    : m_earlierLog(currentLog())
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setChildProcessModifier([] {
        // Has the kernel kill the program when the thread that started it ends, so a crashed test
        // leaves none running.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A test that runs in a shell's background would pass on that it ignores Ctrl+C.
        std::signal(SIGINT, SIG_DFL);
        // Zero for both the soft and the hard limit.
        const rlimit noCoreDumps{};
        setrlimit(RLIMIT_CORE, &noCoreDumps);
    });
    m_process.start(program, QStringList{"--home", homeFolder()} + arguments);
    EXPECT_TRUE(m_process.waitForStarted(-1)) << qPrintable(m_process.errorString());
}

AppProcess::~AppProcess()
{
    m_process.kill();
    m_process.waitForFinished(-1);
}

// Until the process has rolled the log, the file is still that of the run before.
QString AppProcess::log() const
{
    const QByteArray log = currentLog();
    return log == m_earlierLog ? QString() : QString::fromUtf8(log);
}

bool AppProcess::waitForLog(const QString& text)
{
    // The wait also stops when the process ends, so the log is read once more to tell whether the
    // text got there.
    return waitUntil([&] { return m_process.state() == QProcess::NotRunning || log().contains(text); })
        && log().contains(text);
}

bool AppProcess::waitForFirstScreen() { return waitForLog("Config loaded or changed"); }

void AppProcess::sendSignal(int signal)
{
    // QProcess gives 0 as the id when nothing runs, and kill() with 0 would signal the test's own
    // process group.
    if (m_process.state() == QProcess::Running)
        kill(pid_t(m_process.processId()), signal);
}

ProcessResult AppProcess::waitForExit()
{
    const bool didExit = waitUntil([&] { return m_process.state() == QProcess::NotRunning; })
        && m_process.exitStatus() == QProcess::NormalExit;
    // Reading takes the output away, so a second call returns only what came since.
    return {didExit ? m_process.exitCode() : -1, QString::fromUtf8(m_process.readAll())};
}

ProcessResult AppProcess::quit()
{
    EXPECT_EQ(run({"event", "quit"}).exitCode, 0);
    return waitForExit();
}

} // namespace lumora
