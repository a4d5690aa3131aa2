/*
 * Registers a service with the Avahi daemon through three blocking calls on the system bus: one
 * creates an entry group, the next adds the service to it, and the last commits the group. The
 * calls share a bus connection with a random name, which the returned object keeps. A failed step
 * skips the later ones and its error goes back to the caller.
 */
#include "platform/net/service_advertisement.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QUuid>

namespace lumora {

namespace {

constexpr int everyInterface = -1;
constexpr int everyProtocol = -1;
constexpr uint noFlags = 0;
constexpr int callTimeoutMilliseconds = 5000;

Result<QVariant> callAvahi(const QDBusConnection& bus, const QString& path, const QString& interface,
    const QString& method, const QVariantList& arguments = {})
{
    auto call
        = QDBusMessage::createMethodCall("org.freedesktop.Avahi", path, "org.freedesktop.Avahi." + interface, method);
    call.setArguments(arguments);
    const auto reply = bus.call(call, QDBus::Block, callTimeoutMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return failure({"ServiceAdvertisementErrorDomain", 1, reply.errorMessage()});
    // An invalid QVariant when the reply has no arguments, so a method that returns nothing still
    // counts as a success.
    return reply.arguments().value(0);
}

} // namespace

// Avahi withdraws an announcement when the connection that made it closes, so each has a connection of its own.
ServiceAdvertisement::ServiceAdvertisement()
    : m_connectionName(QUuid::createUuid().toString())
{
}

ServiceAdvertisement::~ServiceAdvertisement() { QDBusConnection::disconnectFromBus(m_connectionName); }

Result<std::unique_ptr<ServiceAdvertisement>> ServiceAdvertisement::publish(
    const QString& name, const QString& type, quint16 port)
{
    qDBusRegisterMetaType<QByteArrayList>();
    // Made before the connection opens, so that each early return below closes the connection
    // through the destructor.
    std::unique_ptr<ServiceAdvertisement> advertisement(new ServiceAdvertisement);
    const auto bus = QDBusConnection::connectToBus(QDBusConnection::SystemBus, advertisement->m_connectionName);

    const QString defaultDomain;
    const QString defaultHost;
    // D-Bus arguments are strictly typed: the port must stay an unsigned 16-bit value, and the
    // last argument a list of byte arrays.
    const QVariantList service{everyInterface, everyProtocol, noFlags, name, type, defaultDomain, defaultHost,
        QVariant::fromValue(port), QVariant::fromValue(QByteArrayList())};

    const auto group = callAvahi(bus, "/", "Server", "EntryGroupNew");
    if (!group)
        return failure(group.error());
    const QString path = group->value<QDBusObjectPath>().path();
    const auto committed = callAvahi(bus, path, "EntryGroup", "AddService", service).and_then([&](const QVariant&) {
        return callAvahi(bus, path, "EntryGroup", "Commit");
    });
    if (!committed)
        return failure(committed.error());
    return advertisement;
}

} // namespace lumora
