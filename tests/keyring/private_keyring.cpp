#include "keyring/private_keyring.h"

#include <QDeadlineTimer>

#include <gio/gio.h>

#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>

namespace lumora {

namespace {

constexpr int patienceMilliseconds = 60'000;

constexpr const char* busConfiguration = R"(<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <policy context="default">
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

void startDaemon(QProcess& daemon, const QString& program, const QStringList& arguments)
{
    // A test that crashes must not leave its daemons behind.
    daemon.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    daemon.setStandardErrorFile(QProcess::nullDevice());
    daemon.start(program, arguments);
    if (!daemon.waitForStarted(patienceMilliseconds))
        throw std::runtime_error("Could not start " + program.toStdString());
}

void stopDaemon(QProcess& daemon)
{
    daemon.kill();
    daemon.waitForFinished(patienceMilliseconds);
}

// The keychain talks through GLib's shared connection, which by default ends the process when its bus goes away.
void outliveTheSessionBus()
{
    // The reference is never given back, so that the keychain gets this very connection.
    if (auto* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr))
        g_dbus_connection_set_exit_on_close(connection, FALSE);
}

bool hasLoginKeyring()
{
    QProcess query;
    query.start("dbus-send",
        {"--session", "--print-reply", "--dest=org.freedesktop.secrets", "/org/freedesktop/secrets",
            "org.freedesktop.Secret.Service.ReadAlias", "string:default"});
    return query.waitForFinished(patienceMilliseconds) && query.readAll().contains("/collection/login");
}

} // namespace

PrivateBus::PrivateBus(const char* variable)
    : m_variable(variable)
    , m_previousAddress(qgetenv(variable))
    // A socket's path must be short, which the test's own temporary folder need not be.
    , m_folder("/tmp/lumora-bus-XXXXXX")
{
    QFile configuration(m_folder.filePath("bus.conf"));
    configuration.open(QIODevice::WriteOnly);
    configuration.write(QString(busConfiguration).arg(m_folder.path()).toUtf8());
    configuration.close();

    startDaemon(m_daemon, "dbus-daemon", {"--nofork", "--print-address", "--config-file=" + configuration.fileName()});
    while (!m_daemon.canReadLine()) {
        if (!m_daemon.waitForReadyRead(patienceMilliseconds))
            throw std::runtime_error("dbus-daemon gave no address");
    }
    m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    qputenv(m_variable, m_address.toUtf8());
}

PrivateBus::~PrivateBus()
{
    stopDaemon(m_daemon);
    // Without any address, later calls would find the user's own bus.
    qputenv(m_variable, m_previousAddress.isEmpty() ? QByteArray("disabled:") : m_previousAddress);
}

PrivateKeyring::PrivateKeyring()
    : m_folder("/tmp/lumora-keyring-XXXXXX")
{
    outliveTheSessionBus();

    auto environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        environment.insert(variable, m_folder.path());
    environment.remove("GNOME_KEYRING_CONTROL");
    m_daemon.setProcessEnvironment(environment);

    // Given a password, the daemon makes the login keyring and leaves it unlocked.
    startDaemon(m_daemon, "gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
    m_daemon.write("a password for this test only");
    m_daemon.closeWriteChannel();
    m_daemon.waitForBytesWritten(patienceMilliseconds);

    const QDeadlineTimer deadline(patienceMilliseconds);
    while (!hasLoginKeyring()) {
        if (deadline.hasExpired() || m_daemon.waitForFinished(10))
            throw std::runtime_error("gnome-keyring-daemon did not come up");
    }
}

PrivateKeyring::~PrivateKeyring() { stopDaemon(m_daemon); }

} // namespace lumora
