// A real Secret Service for one test: gnome-keyring in a D-Bus session of its own, with its files in a temporary
// folder.
#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace lumora {

// A message bus that starts no services by itself. While it lives, the environment variable names it.
class PrivateBus final {
public:
    explicit PrivateBus(const char* variable = "DBUS_SESSION_BUS_ADDRESS");
    ~PrivateBus();

    QString address() const { return m_address; }

private:
    const char* m_variable;
    QByteArray m_previousAddress;
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
};

// Make one, before the first use of the keychain. Programs that the test starts find it through their environment.
// Throws when the daemons do not start.
class PrivateKeyring final {
public:
    PrivateKeyring();
    ~PrivateKeyring();

    // Where the daemon keeps its encrypted files.
    QString folder() const { return m_folder.path(); }

private:
    PrivateBus m_bus;
    QTemporaryDir m_folder;
    QProcess m_daemon;
};

} // namespace lumora
