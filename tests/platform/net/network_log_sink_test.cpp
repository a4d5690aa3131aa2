/*
 * Opens network log sinks and checks who can connect, what they receive and how the sink is
 * announced. Connections are tried on two loopback addresses, which tells a private sink from a
 * public one without a real network. Announcements go over a private bus that takes the place of
 * the system bus, with or without an Avahi on it. Each sink is disposed of at the end, and two
 * tests also check what that closes.
 */
#include "platform/net/network_log_sink.h"

#include "keyring/private_keyring.h"
#include "platform/base/settings.h"
#include "support/log_capture.h"
#include "support/waiting.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTcpSocket>

namespace lumora {

namespace {

// Loopback has many addresses, but a socket that listens on 127.0.0.1 answers on no other.
constexpr const char* anotherAddress = "127.0.0.2";

// Blocks until the connection is made or fails. The socket closes again on return.
bool accepts(const char* address, quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(address, port);
    return socket.waitForConnected();
}

// The real daemon needs root and a network, so this takes its name on a private bus.
class AvahiStandIn final : public QDBusVirtualObject {
public:
    explicit AvahiStandIn(const PrivateBus& privateBus)
        : bus(QDBusConnection::connectToBus(privateBus.address(), "avahi"))
    {
        // With SubPath this one object answers for every path below the root, including the group
        // path it hands out. It is registered before the name, so whoever sees the name can
        // already call it.
        bus.registerVirtualObject("/", this, QDBusConnection::SubPath);
        bus.registerService("org.freedesktop.Avahi");
    }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& call, const QDBusConnection& connection) override
    {
        // Calls may arrive while a test is reading the list, so both sides take the lock and
        // calls() returns a copy.
        const std::lock_guard lock(m_mutex);
        m_calls << call;
        // Every call gets the same object path in reply. It matters to the one that asks for a
        // group, whose later calls then go to that path.
        return connection.send(call.createReply(QVariant::fromValue(QDBusObjectPath("/Client1/EntryGroup1"))));
    }

    QList<QDBusMessage> calls() const
    {
        const std::lock_guard lock(m_mutex);
        return m_calls;
    }

    QDBusConnection bus;

private:
    mutable std::mutex m_mutex;
    QList<QDBusMessage> m_calls;
};

TEST(NetworkLogSink, StreamsTheLogOnLoopbackOnlyUntilItIsDisposed)
{
    const auto sink = addNetworkLogSink(LogLevel::Info, nullptr, "QEL").value();
    EXPECT_FALSE(accepts(anotherAddress, sink.port));

    QTcpSocket listener;
    listener.connectToHost("127.0.0.1", sink.port);
    // Logs again on each round, because the sink may not have taken up the connection when the
    // first lines are written. The finer message comes first each time, so reading "Blåbær" first
    // shows that it was held back.
    ASSERT_TRUE(waitUntil([&] {
        LOG_VERBOSE("Too fine");
        LOG_INFO("Blåbær");
        return listener.canReadLine();
    }));
    EXPECT_EQ(QString(listener.readLine()), "Blåbær\n");

    Settings::set("networkLogPort", sink.port);
    // The port is set to the one already in use, so a second sink cannot open and the result is
    // empty.
    EXPECT_FALSE(addNetworkLogSink(LogLevel::Info, nullptr, "QEL"));

    sink.disposable.dispose();
    EXPECT_TRUE(waitUntil([&] { return listener.state() == QAbstractSocket::UnconnectedState; }));
}

TEST(NetworkLogSink, IsAdvertisedWhileItIsPublic)
{
    const PrivateBus systemBus("DBUS_SYSTEM_BUS_ADDRESS");
    const AvahiStandIn avahi(systemBus);
    Settings::set("networkLogIsPublic", true);

    const auto sink = addNetworkLogSink(LogLevel::Info, nullptr, "QEL").value();
    EXPECT_TRUE(accepts(anotherAddress, sink.port));
    // Three calls make up an announcement; the second adds the service and the third commits it.
    ASSERT_TRUE(waitUntil([&] { return avahi.calls().size() == 3; }));

    const QDBusMessage service = avahi.calls()[1];
    EXPECT_EQ(service.path() + ' ' + service.member() + ' ' + service.signature(),
        "/Client1/EntryGroup1 AddService iiussssqaay");
    // By the signature, two integers and an unsigned one come before the name at index 3. Three
    // more strings follow, and then the port at index 7.
    EXPECT_EQ(service.arguments()[3].toString(), "QEL");
    EXPECT_EQ(service.arguments()[7].toInt(), sink.port);
    EXPECT_EQ(avahi.calls()[2].member(), "Commit");

    // The sender's name on the bus exists as long as its connection does, and Avahi withdraws a
    // service when its client leaves. Closing the connection therefore ends the announcement.
    const auto isAnnounced = [&] { return avahi.bus.interface()->isServiceRegistered(service.service()).value(); };
    // Gives a connection that closes too early the time to do so before the check.
    settle();
    EXPECT_TRUE(isAnnounced());
    sink.disposable.dispose();
    EXPECT_TRUE(waitUntil([&] { return !isAnnounced(); }));
}

TEST(NetworkLogSink, StillListensWhenItCannotBeAdvertised)
{
    // Nobody owns the Avahi name on this bus, so the announcement must fail.
    const PrivateBus systemBus("DBUS_SYSTEM_BUS_ADDRESS");
    const LogCapture log;
    Settings::set("networkLogIsPublic", true);

    const auto sink = addNetworkLogSink(LogLevel::Info, nullptr, "QEL").value();
    EXPECT_TRUE(waitUntil([&] { return log.contains("could not be advertised"); }));
    // The failure is logged, but the port stays open to other addresses.
    EXPECT_TRUE(accepts(anotherAddress, sink.port));
    sink.disposable.dispose();
}

} // namespace

} // namespace lumora
