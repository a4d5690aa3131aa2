/*
 * Turns the program's arguments into a CommandLine, and a command back into words.
 * parseCommandLine() hands each option to setOption() and collects the other arguments, which
 * parseCommand() then matches with a verb and its one argument. commandWords() goes the other way
 * and gives words that parseCommand() takes. The first thing that is wrong ends the parsing with
 * an error of one line, made by refuse().
 */
#include "platform/net/command_line.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QUrl>

namespace lumora {

namespace {

// Used in both directions: parseEvent() looks up the name, and commandWords() the event. The
// latter counts on finding one, so a new event needs an entry here.
constexpr std::pair<const char*, SystemEvent> eventNames[] = {
    {"memory-warning", SystemEvent::MemoryWarning},
    {"background", SystemEvent::Background},
    {"foreground", SystemEvent::Foreground},
    {"background-fetch", SystemEvent::BackgroundFetch},
    {"offline", SystemEvent::Offline},
    {"cellular", SystemEvent::Cellular},
    {"wifi", SystemEvent::WiFi},
    {"quit", SystemEvent::Quit},
};

// Simplifying turns line breaks and runs of spaces in quoted input into single spaces, which keeps
// the message on one line.
tl::unexpected<Error> refuse(const QString& line) { return failure({"CommandLineErrorDomain", 1, line.simplified()}); }

QString allEventNames()
{
    QStringList names;
    for (const auto& [name, event] : eventNames)
        names << name;
    return names.join(", ");
}

Result<AppCommand> parseOpen(const QString& url)
{
    // The app's own addresses need not be valid for QUrl, so only the scheme is looked at.
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]*:.");
    // The colon must be followed by something, so "app:x" passes while "app:" and "1app:x" do not.
    if (!scheme.match(url).hasMatch())
        return refuse(QString("'%1' is not an address: it must begin with a scheme").arg(url));
    return OpenCommand{url};
}

Result<AppCommand> parsePush(const QString& json)
{
    QJsonParseError error;
    // The offset in the message counts bytes of UTF-8, so a letter such as "å" counts as two.
    const auto document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return refuse(
            QString("the push is not valid JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset));
    // An array is valid JSON too, but a push has named values.
    if (!document.isObject())
        return refuse("the push must be a JSON object");
    return PushCommand{document.object()};
}

Result<AppCommand> parseEvent(const QString& word)
{
    for (const auto& [name, event] : eventNames) {
        // The match is exact, so "WiFi" is refused where "wifi" is taken.
        if (word == name)
            return EventCommand{event};
    }
    return refuse(QString("unknown event '%1'; the events are %2").arg(word, allEventNames()));
}

Result<> setServer(CommandLine& line, const QString& value)
{
    const QUrl url(value, QUrl::StrictMode);
    const bool isHttp = url.scheme() == "http" || url.scheme() == "https";
    // A path of one character is the lone slash after the host or port. It is let through here and
    // removed below, so the server is stored without it.
    const bool hasMore = url.path().size() > 1 || url.hasQuery() || url.hasFragment();
    if (!url.isValid() || !isHttp || url.host().isEmpty() || hasMore)
        return refuse(
            QString("--server takes a scheme, host and port such as http://127.0.0.1:8642, not '%1'").arg(value));
    line.server = url.toString(QUrl::RemovePath);
    return {};
}

Result<> setOption(CommandLine& line, const QString& name, const QString& value)
{
    // Checked before the value, so that an unknown option at the very end is called unknown rather
    // than said to lack a value. A name added here needs its own branch below, or it would be
    // treated as --settings.
    if (name != "--server" && name != "--home" && name != "--device" && name != "--settings")
        return refuse(QString("unknown option '%1'; try --help").arg(name));
    if (value.isEmpty())
        return refuse(name + " needs a value");

    if (name == "--server")
        return setServer(line, value);
    if (name == "--home") {
        // Made absolute now, so that a later change of the current folder does not move it. Unlike
        // the settings file, the folder need not exist yet.
        line.home = QFileInfo(value).absoluteFilePath();
    } else if (name == "--device") {
        if (value != "tablet" && value != "phone")
            return refuse(QString("--device is tablet or phone, not '%1'").arg(value));
        line.device = value;
    } else {
        const QFileInfo file(value);
        if (!file.isFile() || !file.isReadable())
            return refuse(QString("cannot read the settings file '%1'").arg(value));
        line.settingsFile = file.absoluteFilePath();
    }
    return {};
}

} // namespace

Result<AppCommand> parseCommand(const QStringList& words)
{
    struct Verb {
        const char* name;
        const char* argument;
        Result<AppCommand> (*parse)(const QString&);
    };
    constexpr Verb verbs[] = {
        {"open", "address", parseOpen},
        {"push", "JSON object", parsePush},
        {"event", "event name", parseEvent},
    };

    for (const auto& verb : verbs) {
        // value() gives an empty string for an empty list, which matches no verb and ends as an
        // unknown command.
        if (words.value(0) != verb.name)
            continue;
        // A verb with the wrong number of words is refused here and does not go on to the address
        // check below. JSON with spaces must therefore arrive as a single argument.
        if (words.size() != 2)
            return refuse(QString("%1 takes one %2").arg(verb.name, verb.argument));
        return verb.parse(words[1]);
    }
    // This is how a desktop hands over an address of the app's scheme.
    if (words.size() == 1 && words[0].contains(':'))
        return parseOpen(words[0]);
    return refuse(QString("unknown command '%1'; try --help").arg(words.value(0)));
}

QStringList commandWords(const AppCommand& command)
{
    if (const auto* open = std::get_if<OpenCommand>(&command))
        return {"open", open->url};
    // The compact form has no line breaks, and the whole payload stays one word.
    if (const auto* push = std::get_if<PushCommand>(&command))
        return {"push", QString::fromUtf8(QJsonDocument(push->payload).toJson(QJsonDocument::Compact))};
    // This takes whatever is not one of the two above to be an event, so a new kind of command
    // needs its own branch before it.
    const auto event = std::get<EventCommand>(command).event;
    const auto* entry = std::find_if(
        std::begin(eventNames), std::end(eventNames), [event](const auto& entry) { return entry.second == event; });
    return {"event", entry->first};
}

// The list must not contain the program's own name, which would be taken for a command word.
// Options may stand before, between or after the words, and the last of two equal options wins.
Result<CommandLine> parseCommandLine(const QStringList& arguments)
{
    CommandLine line;
    QStringList words;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            // Returns at once, so arguments after this one are not checked, while a mistake before
            // it has already been reported.
            line.action = argument == "--version" ? CommandLine::Action::ShowVersion : CommandLine::Action::ShowHelp;
            return line;
        }
        if (!argument.startsWith('-')) {
            words << argument;
            continue;
        }
        // "--home=a=b" is split at the first equals sign and gives "a=b". Without one, the next
        // argument is the value and is skipped by the loop. After the last argument this gives an
        // empty value, which setOption() refuses.
        const QString value = argument.contains('=') ? argument.section('=', 1) : arguments.value(++i);
        if (const auto set = setOption(line, argument.section('=', 0, 0), value); !set)
            return failure(set.error());
    }

    // No words is a plain start, and the command stays unset.
    if (words.isEmpty())
        return line;
    // Reached only when all options are in order, so a wrong option is reported before a wrong
    // command.
    return parseCommand(words).map([&](const AppCommand& command) {
        line.command = command;
        return line;
    });
}

QString commandLineHelp()
{
    // The options and event names are written out here and do not follow the tables above, so a
    // new one must be added to this text as well.
    return R"(Usage:
  lumora [--server URL] [--home DIR] [--device tablet|phone] [--settings FILE]
  lumora [--home DIR] open URL
  lumora [--home DIR] push JSON
  lumora [--home DIR] event NAME

Options:
  --server URL      The scheme, host and port of the configuration server.
  --home DIR        Where issues and settings are kept. The default is $XDG_DATA_HOME/lumora.
  --device KIND     The screen to lay out for: tablet (the default) or phone.
  --settings FILE   A JSON file whose values replace the built-in settings.
  --help            Show this text.
  --version         Show the version.

Commands, for the instance that runs in the home folder:
  open URL          Open an app address. Starts the app if it is not running.
  push JSON         Deliver a push message.
  event NAME        Report a system event: memory-warning, background, foreground,
                    background-fetch, offline, cellular, wifi or quit.
)";
}

} // namespace lumora
