// One instance runs for each home folder. A second hands its command over a socket that only the user can open.
#pragma once

#include "platform/net/command_line.h"

#include <functional>
#include <memory>

namespace lumora {

// Held by the running instance until it ends. The system lets go of the claim if the process is killed.
class SingleInstance final {
public:
    // Null when another process holds the folder. Needs no application object. Commands wait until listen() is called.
    static Result<std::unique_ptr<SingleInstance>> claim(const QString& homeFolder);

    // Returns when the running instance has taken the command. Needs no application object.
    static Result<> send(const QString& homeFolder, const AppCommand&);

    ~SingleInstance();

    // Call it once, on the UI thread, where the handler runs too. The three network events have been applied to
    // Reachability by the time the handler hears of them.
    void listen(std::function<void(const AppCommand&)> handler);

private:
    struct Private;
    explicit SingleInstance(std::unique_ptr<Private>);

    std::unique_ptr<Private> m_private;
};

struct Launch {
    // Null when there is nothing left to do but exit with the code; whatever had to be said has been printed.
    std::unique_ptr<SingleInstance> instance;
    int exitCode = 0;
    // With an instance, its command is either absent or the address to open once the app has started.
    CommandLine commandLine;
};

// The first thing that main() does: reads the arguments after the program's name, answers --help and --version, and
// either claims the home folder or hands the command to the instance that has it. Started again without a command,
// the program brings the running instance to the foreground. When it returns an instance, the options have been
// applied: the home folder, the settings file, the "server" setting and the kind of device.
Launch beginLaunch(const QStringList& arguments);

} // namespace lumora
