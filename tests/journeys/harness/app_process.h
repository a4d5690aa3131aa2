// The real `lumora` program, on the test's home folder and display: for relaunches, commands, signals and crashes.
#pragma once

#include <QProcess>

namespace lumora {

struct ProcessResult {
    // -1 when a signal ended it, or when it would not end.
    int exitCode = -1;
    // Standard output and standard error together.
    QString console;
};

class AppProcess final {
public:
    // Runs `lumora --home <the test's> arguments...` to its end. The test's own event loop runs meanwhile.
    static ProcessResult run(const QStringList& arguments);

    // Starts it. It is killed if it is still running when this goes away.
    explicit AppProcess(const QStringList& arguments, const QString& program = builtProgram());
    ~AppProcess();

    // The log file of this run.
    QString log() const;
    [[nodiscard]] bool waitForLog(const QString& text);
    // Returns once the splash has given way to the first screen.
    [[nodiscard]] bool waitForFirstScreen();

    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    void sendSignal(int);
    ProcessResult waitForExit();
    // Sends `event quit`, and waits.
    ProcessResult quit();

private:
    static QString builtProgram();

    const QByteArray m_earlierLog;
    QProcess m_process;
};

} // namespace lumora
