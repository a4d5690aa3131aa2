/*
 * Keeps secrets in the desktop's Secret Service through QtKeychain, with a copy in memory.
 * runJob() turns the library's asynchronous jobs into waiting calls: the job runs on a thread of
 * its own while the caller waits for a future. Where there is no service, m_known alone answers.
 * Each public call holds the mutex to its end, the wait included, so calls go one at a time.
 */
#include "platform/net/keychain.h"

#include "platform/base/log.h"
#include "platform/net/private/mailbox.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <future>

namespace lumora {

namespace {

const QString secretServiceName = QStringLiteral("org.freedesktop.secrets");

// Long enough to type a password into the desktop's unlock dialog.
constexpr std::chrono::seconds longestWait{60};

struct JobOutcome {
    QKeychain::Error error = QKeychain::OtherError;
    QString message;
    QByteArray secret;
};

// QtKeychain needs an event loop, and runs all jobs on the thread that started the first. That cannot be the UI thread,
// which waits for them.
Mailbox* keychainThread()
{
    static Mailbox* context = [] {
        // Thread and mailbox are never deleted: they serve until the process ends.
        auto* thread = new QThread;
        thread->setObjectName(QStringLiteral("keychain"));
        auto* object = new Mailbox;
        object->moveToThread(thread);
        thread->start();
        return object;
    }();
    return context;
}

// makeJob runs on the keychain thread, so that the job belongs to the thread whose event loop
// drives it.
JobOutcome runJob(const QString& account, std::function<QKeychain::Job*()> makeJob)
{
    // Shared, because a job may finish after the caller has given up, and still needs somewhere to
    // put its outcome.
    auto promise = std::make_shared<std::promise<JobOutcome>>();
    auto future = promise->get_future();
    keychainThread()->post([account, makeJob = std::move(makeJob), promise] {
        auto* job = makeJob();
        job->setKey(account);
        QObject::connect(job, &QKeychain::Job::finished, job, [job, promise] {
            // Only a reading job carries a secret. For writes and deletes the cast gives null and
            // the secret stays empty.
            const auto* reading = qobject_cast<QKeychain::ReadPasswordJob*>(job);
            promise->set_value({job->error(), job->errorString(), reading ? reading->binaryData() : QByteArray()});
        });
        job->start();
    });
    // Giving up does not stop the job, so a write that timed out here may still take effect.
    if (future.wait_for(longestWait) != std::future_status::ready)
        return {QKeychain::OtherError, QStringLiteral("The Secret Service did not answer"), {}};
    return future.get();
}

// A missing entry counts as success, so removing a secret that was never stored is no error.
Result<> resultOf(const JobOutcome& outcome)
{
    if (outcome.error == QKeychain::NoError || outcome.error == QKeychain::EntryNotFound)
        return {};
    return failure({"KeychainErrorDomain", outcome.error, outcome.message});
}

bool secretServiceExists()
{
    // Without an address D-Bus would start a bus of its own, on which no service can be.
    const bool hasBus = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")
        || QFileInfo::exists(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus");
    if (!hasBus)
        return false;

    // A connection of its own, so that closing it leaves the application's shared session bus
    // alone.
    const QString connectionName = QStringLiteral("keychain");
    bool exists = false;
    // The connection object ends with this statement, before its name is disconnected below.
    if (const auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName);
        bus.isConnected()) {
        // A service that is not running but that D-Bus can start on demand counts as well.
        exists = bus.interface()->isServiceRegistered(secretServiceName).value()
            || bus.interface()->activatableServiceNames().value().contains(secretServiceName);
    }
    QDBusConnection::disconnectFromBus(connectionName);
    return exists;
}

} // namespace

Keychain& Keychain::shared()
{
    static auto* keychain = new Keychain;
    return *keychain;
}

std::optional<QByteArray> Keychain::read(const QString& service, const QString& account)
{
    std::lock_guard lock(m_mutex);
    // A new entry starts as nothing and stays so if the read fails. A missing or refused secret is
    // therefore not asked for again in this run, unless write() replaces it.
    const auto [entry, isNew] = m_known.try_emplace({service, account});
    if (!isNew || !hasService())
        return entry->second;

    const auto outcome = runJob(account, [service] { return new QKeychain::ReadPasswordJob(service); });
    if (outcome.error == QKeychain::NoError)
        entry->second = outcome.secret;
    else if (outcome.error != QKeychain::EntryNotFound)
        LOG_WARNING("Could not read %@ from the keychain: %@", account, outcome.message);
    return entry->second;
}

Result<> Keychain::write(const QString& service, const QString& account, const QByteArray& secret)
{
    std::lock_guard lock(m_mutex);
    // Memory changes before the service is asked, so that the new value holds even if the service
    // refuses it.
    m_known[{service, account}] = secret;
    if (!hasService())
        return {};

    return resultOf(runJob(account, [service, secret] {
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setBinaryData(secret);
        return job;
    }));
}

Result<> Keychain::remove(const QString& service, const QString& account)
{
    std::lock_guard lock(m_mutex);
    // Stored as nothing, not erased: without an entry read() would go back to the service, which
    // may still have the secret.
    m_known[{service, account}] = std::nullopt;
    if (!hasService())
        return {};
    return resultOf(runJob(account, [service] { return new QKeychain::DeletePasswordJob(service); }));
}

bool Keychain::hasService()
{
    // Looked up once, and the answer stays for the run, even if a service starts later. The caller
    // must hold m_mutex.
    if (!m_hasService) {
        m_hasService = secretServiceExists();
        if (!*m_hasService)
            LOG_WARNING("No Secret Service is running, so a login lasts only until the app ends.");
    }
    return *m_hasService;
}

} // namespace lumora
