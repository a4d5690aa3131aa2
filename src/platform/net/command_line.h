// What the program was asked to do on its command line.
#pragma once

#include "platform/base/error.h"

#include <QJsonObject>
#include <QStringList>

#include <optional>
#include <variant>

namespace lumora {

enum class SystemEvent {
    MemoryWarning,
    Background,
    Foreground,
    BackgroundFetch,
    Offline,
    Cellular,
    WiFi,
    Quit,
};

struct OpenCommand {
    QString url;
};

struct PushCommand {
    QJsonObject payload;
};

struct EventCommand {
    SystemEvent event;
};

using AppCommand = std::variant<OpenCommand, PushCommand, EventCommand>;

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion };

    Action action = Action::Run;
    // Each is empty when its option was not given. Paths are absolute, and the server has no trailing slash.
    QString server;
    QString home;
    QString device;
    QString settingsFile;
    std::optional<AppCommand> command;
};

// Takes the arguments after the program's name. An error's description is one line for the user.
Result<CommandLine> parseCommandLine(const QStringList& arguments);

// A command as its two words on the command line, and back. This is also its form between two processes.
QStringList commandWords(const AppCommand&);
Result<AppCommand> parseCommand(const QStringList& words);

QString commandLineHelp();

} // namespace lumora
