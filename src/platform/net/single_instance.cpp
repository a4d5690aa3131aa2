/*
 * Makes one process the owner of a home folder and lets later ones pass it a command.
 * beginLaunch() parses the arguments and, for a bare start or an address to open, tries to claim
 * the folder with a file lock. For other commands, or when the lock is taken, it sends the command
 * over a local socket in that folder. The owner's socket accepts connections from the claim on,
 * and the system queues them until listen() hands it to a Qt server. Each client is then checked
 * and answered before the handler sees its command.
 */
#include "platform/net/single_instance.h"

#include "platform/base/app_info.h"
#include "platform/base/device.h"
#include "platform/base/files.h"
#include "platform/base/folders.h"
#include "platform/base/settings.h"
#include "platform/net/reachability.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// A command travels as one line, the JSON array of its words. The answer is the line "ok", or what was wrong.
// The claim and the sending use the system's calls, because they come before there is an application object.

namespace lumora {

namespace {

using namespace std::chrono_literals;

constexpr const char* errorDomain = "SingleInstanceErrorDomain";
enum ErrorCode { NotRunning = 1, NoAnswer, Refused };

constexpr const char* lockName = "instance.lock";
constexpr const char* socketName = "instance.socket";
constexpr const char* accepted = "ok\n";
constexpr qint64 longestLine = 1024 * 1024;
// An instance that is still starting answers once its event loop runs.
constexpr auto longestWait = 30s;
constexpr auto retryInterval = 20ms;
constexpr int exitFailure = 1;
constexpr int exitBadUsage = 2;

// Owns a file descriptor and closes it once. A failed open() or socket() returns -1, so its result
// can be wrapped unchecked and tested with isOpen() later.
class Descriptor {
public:
    explicit Descriptor(int number = -1)
        : m_number(number)
    {
    }
    // Empties the source, so that only one object closes the number. Declaring this constructor
    // also rules out copying and assignment.
    Descriptor(Descriptor&& other)
        : m_number(other.release())
    {
    }
    ~Descriptor()
    {
        if (isOpen())
            close(m_number);
    }

    bool isOpen() const { return m_number >= 0; }
    int get() const { return m_number; }
    int release() { return std::exchange(m_number, -1); }

private:
    int m_number;
};

// When the folder cannot be opened, the result holds -1 and lookups relative to it fail. That is
// how send() comes to report that nothing runs in a folder that does not exist.
Descriptor openFolder(const QString& path)
{
    return Descriptor(open(QFile::encodeName(path), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

Descriptor newSocket() { return Descriptor(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)); }

// Binds or connects. A socket's path is limited to about a hundred bytes, so it goes through the folder's descriptor.
bool attach(int (*call)(int, const sockaddr*, socklen_t), const Descriptor& socket, const Descriptor& folder)
{
    sockaddr_un address{.sun_family = AF_UNIX};
    // Descriptor 5 gives "/proc/self/fd/5/instance.socket", 31 characters however long the
    // folder's own path is.
    std::snprintf(address.sun_path, sizeof address.sun_path, "/proc/self/fd/%d/%s", folder.get(), socketName);
    return call(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// The lock belongs to the open file, so it can be looked at without taking it.
struct flock wholeFile() { return {.l_type = F_WRLCK, .l_whence = SEEK_SET}; }

bool isClaimed(const Descriptor& folder)
{
    const Descriptor file(openat(folder.get(), lockName, O_RDONLY | O_CLOEXEC));
    // The length stays 0, which means up to the end of the file, and the process number stays 0,
    // as locks on open files require. The system changes the type to F_UNLCK if such a lock could
    // be placed, and otherwise describes the one in the way.
    auto lock = wholeFile();
    return file.isOpen() && fcntl(file.get(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// Compares the user that the kernel recorded for the other end with our effective user. A failed
// lookup counts as another user.
bool isSameUser(qintptr socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(int(socket), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

// Sends the line, then reads up to a newline, the deadline, a closed connection or an error. What
// has arrived by then decides: exactly "ok" and a newline is success, nothing at all is NoAnswer,
// and anything else is Refused with that text as its description.
Result<> exchange(const Descriptor& socket, const QByteArray& line, const QDeadlineTimer& deadline)
{
    QByteArray answer;
    // Without MSG_NOSIGNAL, a peer that has closed the connection would end this process by
    // SIGPIPE. A line sent only in part is treated as unanswered.
    if (::send(socket.get(), line.constData(), size_t(line.size()), MSG_NOSIGNAL) == line.size()) {
        pollfd readable{.fd = socket.get(), .events = POLLIN};
        char letter = 0;
        // The time left is worked out anew for each byte, so all of them share one deadline
        // instead of each getting the full wait.
        while (letter != '\n' && poll(&readable, 1, int(deadline.remainingTime())) > 0
            && read(socket.get(), &letter, 1) == 1)
            answer += letter;
    }
    if (answer == accepted)
        return {};
    if (answer.isEmpty())
        return failure({errorDomain, NoAnswer, "the running instance did not answer"});
    return failure({errorDomain, Refused, QString::fromUtf8(answer.trimmed())});
}

// Other kinds of command, and events that are not in the table, pass through without effect.
void applyNetworkEvent(const AppCommand& command)
{
    constexpr std::pair<SystemEvent, NetworkStatus> statuses[] = {
        {SystemEvent::Offline, NetworkStatus::NotReachable},
        {SystemEvent::Cellular, NetworkStatus::Cellular},
        {SystemEvent::WiFi, NetworkStatus::WiFi},
    };
    const auto* reported = std::get_if<EventCommand>(&command);
    for (const auto& [event, status] : statuses) {
        if (reported && reported->event == event)
            Reachability::shared().overrideStatus(status);
    }
}

// Takes the handler by value, since a command may end the instance that owns it.
void serve(QLocalSocket& client, std::function<void(const AppCommand&)> handler)
{
    // Checked before anything is parsed. A client of another user, or one with more than
    // longestLine bytes waiting, is cut off without an answer.
    if (!isSameUser(client.socketDescriptor()) || client.bytesAvailable() > longestLine)
        return client.abort();
    // A line can arrive in pieces. What is here stays buffered, and the next readyRead brings
    // another call.
    if (!client.canReadLine())
        return;

    // Text that is not valid JSON becomes an empty list of words, which parseCommand() judges like
    // any other.
    const auto command = parseCommand(QJsonDocument::fromJson(client.readLine()).toVariant().toStringList());
    if (command)
        applyNetworkEvent(*command);
    // The answer leaves before the handler runs, which may quit.
    client.write(command ? QByteArray(accepted) : command.error().description.toUtf8() + '\n');
    client.flush();
    client.disconnectFromServer();
    if (command)
        handler(*command);
}

// A settings file that fails to load leaves the server and the device as they were. Any device
// word but "phone" selects the tablet.
Result<> applyOptions(const CommandLine& line)
{
    if (!line.settingsFile.isEmpty()) {
        if (auto loaded = Settings::loadOverrides(line.settingsFile); !loaded)
            return loaded;
    }
    if (!line.server.isEmpty())
        Settings::set("server", line.server);
    if (!line.device.isEmpty())
        Device::setKind(line.device == "phone" ? DeviceKind::Phone : DeviceKind::Tablet);
    return {};
}

Launch complain(const Error& error, int exitCode)
{
    std::fprintf(stderr, "lumora: %s\n", qUtf8Printable(error.description));
    return {.exitCode = exitCode};
}

Launch print(const QString& text)
{
    std::fputs(qUtf8Printable(text), stdout);
    std::fflush(stdout);
    return {};
}

} // namespace

// Holding the lock's descriptor open is what holds the claim. The folder's descriptor still leads
// to the same folder after a rename, so the socket can be found again for removal.
struct SingleInstance::Private {
    Descriptor folder;
    Descriptor lock;
    Descriptor socket;
    std::unique_ptr<QLocalServer> server;
};

SingleInstance::SingleInstance(std::unique_ptr<Private> members)
    : m_private(std::move(members))
{
}

// The socket's name must go while the lock is still held, which it is until m_private is destroyed
// after this body. Removed later, it could be the socket of an instance that had just claimed the
// folder.
SingleInstance::~SingleInstance()
{
    m_private->server.reset();
    unlinkat(m_private->folder.get(), socketName, 0);
}

Result<std::unique_ptr<SingleInstance>> SingleInstance::claim(const QString& homeFolder)
{
    if (const auto made = makeFolder(homeFolder); !made)
        return failure(made.error());
    auto folder = openFolder(homeFolder);
    Descriptor file(openat(folder.get(), lockName, O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file.isOpen())
        return failure(lastFileError(homeFolder));
    if (auto lock = wholeFile(); fcntl(file.get(), F_OFD_SETLK, &lock) != 0) {
        // F_OFD_SETLK does not wait. Either code means that someone else holds the lock, which is
        // an ordinary outcome and not an error.
        if (errno == EAGAIN || errno == EACCES)
            return nullptr;
        return failure(lastFileError(homeFolder));
    }

    // A killed instance leaves its socket behind. The new one takes its mode from the descriptor.
    unlinkat(folder.get(), socketName, 0);
    auto socket = newSocket();
    // The mode must be set before bind() creates the file from it. An early return here closes the
    // lock file too, and so gives up the claim.
    if (fchmod(socket.get(), S_IRUSR | S_IWUSR) != 0 || !attach(bind, socket, folder)
        || ::listen(socket.get(), SOMAXCONN) != 0)
        return failure(lastFileError(homeFolder + '/' + socketName));
    return std::unique_ptr<SingleInstance>(new SingleInstance(
        std::unique_ptr<Private>(new Private{std::move(folder), std::move(file), std::move(socket)})));
}

// Tries with a new socket each time for as long as the lock is held, and stops with NotRunning
// once it is free. Connecting and waiting for the answer share one deadline. After a connection is
// made there is no second try, so the command is not sent twice.
Result<> SingleInstance::send(const QString& homeFolder, const AppCommand& command)
{
    // JSON escapes line breaks inside the words, so the newline added here is the only one and
    // marks the end.
    const auto line
        = QJsonDocument(QJsonArray::fromStringList(commandWords(command))).toJson(QJsonDocument::Compact) + '\n';
    const auto folder = openFolder(homeFolder);
    // An instance has the lock a moment before it has the socket.
    for (const QDeadlineTimer deadline(longestWait); isClaimed(folder); std::this_thread::sleep_for(retryInterval)) {
        if (const auto socket = newSocket(); attach(connect, socket, folder))
            return exchange(socket, line, deadline);
        if (deadline.hasExpired())
            return failure({errorDomain, NoAnswer, "the running instance did not answer"});
    }
    return failure({errorDomain, NotRunning, "no instance is running in " + homeFolder});
}

void SingleInstance::listen(std::function<void(const AppCommand&)> handler)
{
    m_private->server = std::make_unique<QLocalServer>();
    auto* server = m_private->server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [server, handler = std::move(handler)] {
        // One signal may stand for several waiting clients, so the queue is emptied each time.
        while (auto* client = server->nextPendingConnection()) {
            // Deletion is left to the event loop, because the signal can arrive while serve() is
            // still using the client.
            QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            QObject::connect(client, &QLocalSocket::readyRead, client, [client, handler] { serve(*client, handler); });
        }
    });
    // The server takes over the descriptor, which is already bound and listening. Releasing it
    // keeps Private from closing the same number again.
    server->listen(m_private->socket.release());
}

Launch beginLaunch(const QStringList& arguments)
{
    const auto line = parseCommandLine(arguments);
    if (!line)
        return complain(line.error(), exitBadUsage);
    if (line->action == CommandLine::Action::ShowHelp)
        return print(commandLineHelp());
    if (line->action == CommandLine::Action::ShowVersion)
        return print(AppInfo::name() + ' ' + AppInfo::shortVersion() + '\n');

    // Has to come before homeFolder() is asked below, since it decides which folder is claimed or
    // searched for an instance.
    if (!line->home.isEmpty())
        setHomeFolder(line->home);
    // Only a bare start or an address to open may become the running instance. Any other command
    // needs one that runs already, and fails in send() if there is none.
    if (!line->command || std::holds_alternative<OpenCommand>(*line->command)) {
        auto instance = SingleInstance::claim(homeFolder());
        if (!instance)
            return complain(instance.error(), exitFailure);
        if (*instance) {
            // Options take effect only in the process that won the claim. If they fail, returning
            // destroys the instance and frees the folder.
            if (const auto applied = applyOptions(*line); !applied)
                return complain(applied.error(), exitBadUsage);
            return {std::move(*instance), 0, *line};
        }
    }

    if (const auto sent
        = SingleInstance::send(homeFolder(), line->command.value_or(EventCommand{SystemEvent::Foreground}));
        !sent)
        return complain(sent.error(), exitFailure);
    return line->command ? Launch{} : print(AppInfo::name() + " is already running in " + homeFolder() + '\n');
}

} // namespace lumora
