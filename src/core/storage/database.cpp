/*
 * Runs SQL on one SQLite connection, for one caller at a time, and reuses prepared statements. The
 * calls on DatabaseQueue go through inDatabase(), which holds the mutex while Database does the
 * work: it takes a statement from the idle cache or prepares one, binds the values, steps through
 * the rows and puts the statement back. inTransaction() wraps such a turn in BEGIN and COMMIT or
 * ROLLBACK. Once checkpointInBackground() has been called, a hook on every commit tells the
 * Checkpointer how long the write-ahead log is, and a second connection on its own queue copies
 * the log into the file.
 */
#include "core/storage/database.h"

#include "platform/base/assert.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/queue.h"

#include <QScopeGuard>

#include <sqlite3.h>

namespace lumora {

namespace {

// After a reset of the storage factory, an old and a new connection share the file.
constexpr int kBusyTimeoutMilliseconds = 10'000;

int bind(sqlite3_stmt* statement, int position, const SqlValue& argument)
{
    if (const auto* text = std::get_if<QString>(&argument.value)) {
        const QByteArray bytes = text->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, which it must, because `bytes` is gone
        // before the statement is stepped. The data pointer of an empty QByteArray is not null, so
        // a null QString arrives as empty text rather than NULL.
        return sqlite3_bind_text(statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    if (const auto* integer = std::get_if<qint64>(&argument.value))
        return sqlite3_bind_int64(statement, position, *integer);
    if (const auto* real = std::get_if<double>(&argument.value))
        return sqlite3_bind_double(statement, position, *real);
    return sqlite3_bind_null(statement, position);
}

} // namespace

// When a join yields two columns of the same name, the first one wins.
int SqlRow::columnIndex(const char* name) const
{
    for (int column = 0; column < sqlite3_column_count(m_statement); ++column) {
        if (qstricmp(sqlite3_column_name(m_statement, column), name) == 0)
            return column;
    }
    return -1;
}

qint64 SqlRow::integer64(const char* name) const
{
    const int column = columnIndex(name);
    return column < 0 ? 0 : sqlite3_column_int64(m_statement, column);
}

double SqlRow::real(const char* name) const
{
    const int column = columnIndex(name);
    return column < 0 ? 0 : sqlite3_column_double(m_statement, column);
}

QString SqlRow::textAt(int column) const
{
    // The text is fetched before its length because fetching may convert the value to UTF-8, and
    // the length must be that of the converted text.
    const auto* text = column < 0 ? nullptr : reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column)) : QString();
}

int SqlRow::integerAt(int column) const { return column < 0 ? 0 : sqlite3_column_int(m_statement, column); }

Database::Database(const QString& path)
{
    constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_connection, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails. It carries the error
        // message, so it is read first and closed afterwards; the null left behind is what later
        // calls test for.
        LOG_ERROR("Could not open the database %@: %@", path, lastError());
        sqlite3_close(std::exchange(m_connection, nullptr));
        return;
    }
    // A statement that meets another connection's lock retries for up to ten seconds before it
    // fails as busy.
    sqlite3_busy_timeout(m_connection, kBusyTimeoutMilliseconds);
}

Database::~Database()
{
    // Statements go first: sqlite3_close() refuses to close a connection that still has any.
    for (const auto& [sql, statement] : m_idleStatements)
        sqlite3_finalize(statement);
    sqlite3_close(m_connection);
}

Result<> Database::executeUpdate(std::string_view sql, const SqlValues& values)
{
    return executeQuery(sql, values, [](const SqlRow&) {});
}

Result<> Database::executeQuery(
    std::string_view sql, const SqlValues& values, const std::function<void(const SqlRow&)>& visit)
{
    const auto statement = takeStatement(sql);
    if (!statement)
        return failure(statement.error());
    // Runs on every way out from here, including a visitor that throws. On a failure the error has
    // already been read by then, before the reset in keepStatement() can affect it.
    const auto keep = qScopeGuard([&] { keepStatement(sql, *statement); });

    // A reused statement still holds the values of its previous run, as a reset does not clear
    // them. Equal counts mean that the loop overwrites each one.
    LUMORA_ASSERT_PARAMETER(sqlite3_bind_parameter_count(*statement) == std::ssize(values));
    for (int index = 0; index < std::ssize(values); ++index) {
        if (bind(*statement, index + 1, values[index]) != SQLITE_OK)
            return failure(lastError());
    }

    int status = sqlite3_step(*statement);
    for (; status == SQLITE_ROW; status = sqlite3_step(*statement))
        visit(SqlRow(*statement));
    if (status != SQLITE_DONE)
        return failure(lastError());
    return {};
}

// A failure before the first row also gives 0, so the result does not tell an empty table from a
// failed query.
int Database::executeCount(std::string_view sql, const SqlValues& values)
{
    int count = 0;
    executeQuery(sql, values, [&](const SqlRow& row) { count = row.integerAt(0); });
    return count;
}

// Read this in the same turn as the update; another caller's update may replace the number once
// the turn is over.
int Database::changes() const { return m_connection ? sqlite3_changes(m_connection) : 0; }

// A statement leaves the cache while it runs, so the visitor of a query may run the same text again.
Result<sqlite3_stmt*> Database::takeStatement(std::string_view sql)
{
    if (const auto idle = m_idleStatements.find(sql); idle != m_idleStatements.end())
        return m_idleStatements.extract(idle).mapped();

    sqlite3_stmt* statement = nullptr;
    // The length is passed along, so the text need not end in a zero byte. Only the first
    // statement in the text is compiled.
    if (!m_connection
        || sqlite3_prepare_v2(m_connection, sql.data(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        return failure(lastError());
    return statement;
}

void Database::keepStatement(std::string_view sql, sqlite3_stmt* statement)
{
    // An unfinished query would go on holding its read lock while it sat in the cache.
    sqlite3_reset(statement);
    // If the visitor ran the same text, that inner statement is already back, and this second one
    // is discarded. Nothing else is evicted before the connection closes, so values belong in
    // placeholders: each distinct text keeps a statement.
    if (!m_idleStatements.emplace(sql, statement).second)
        sqlite3_finalize(statement);
}

// Without a connection there is nothing to ask, so the error is that the file could not be opened,
// with SQLite's general text for it.
Error Database::lastError() const
{
    const int code = m_connection ? sqlite3_errcode(m_connection) : SQLITE_CANTOPEN;
    const QString reason = QString::fromUtf8(m_connection ? sqlite3_errmsg(m_connection) : sqlite3_errstr(code));
    return {kDatabaseErrorDomain, code, reason, reason};
}

DatabaseQueue::DatabaseQueue(const QString& path)
    : m_path(path)
    , m_database(path)
{
}

// Copying the log flushes the disk, and while that lasts the writing of every other file waits too. So the log is
// copied once the database has been quiet for a moment, or, while commits keep coming, once it has grown large.
struct DatabaseQueue::Checkpointer final : std::enable_shared_from_this<Checkpointer> {
    // Below this, as with SQLite's own copies, the log is left as it is.
    static constexpr int kPagesBeforeCopy = 1000;
    // 64 MB with pages of 4 kB.
    static constexpr int kMostPagesBeforeCopy = 16'000;
    static constexpr double kQuietSeconds = 0.1;

    explicit Checkpointer(QString path)
        : path(std::move(path))
    {
    }

    // Queued work holds a shared pointer to this object, so no copy is running when the connection
    // closes.
    ~Checkpointer() { sqlite3_close(connection); }

    // On the thread that commits, which holds the database.
    static int didCommit(void* context, sqlite3*, const char*, int loggedPageCount)
    {
        // With 500 pages in the log nothing is queued, with 1,500 the wait for a quiet moment
        // begins, and with 16,000 a copy is queued at once. The exchanges let one commit start
        // each of these and keep later ones from queueing it again.
        auto& checkpointer = *static_cast<Checkpointer*>(context);
        checkpointer.lastCommit = Clock::now();
        if (loggedPageCount >= kMostPagesBeforeCopy && !checkpointer.isCopyDue.exchange(true))
            checkpointer.queue.async([self = checkpointer.shared_from_this()] { self->copyLog(); });
        else if (loggedPageCount >= kPagesBeforeCopy && !checkpointer.isWaiting.exchange(true))
            checkpointer.waitForQuiet(kQuietSeconds);
        // Any other value would be reported as an error by the statement that committed, although
        // its commit is done.
        return SQLITE_OK;
    }

    // If the last commit was 0.03 s ago when the timer fires, it waits another 0.07 s. Steady
    // commits thus put the copy off until the larger page limit forces one.
    void waitForQuiet(double seconds)
    {
        std::ignore = queue.after(seconds, [self = shared_from_this()] {
            const double quiet = Clock::now() - self->lastCommit;
            if (quiet < kQuietSeconds)
                return self->waitForQuiet(kQuietSeconds - quiet);
            // Cleared before the copy, so a commit that arrives during it can begin a new wait.
            self->isWaiting = false;
            self->copyLog();
        });
    }

    // Copies what no reader still needs, and waits for no one: commits go on meanwhile.
    void copyLog()
    {
        // Cleared first, so commits made during this copy can ask for the next one.
        isCopyDue = false;
        // Opened on the first copy. After a failure the pointer is null again, so the next copy
        // tries anew.
        if (!connection) {
            if (sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READWRITE, nullptr)
                != SQLITE_OK) {
                LOG_ERROR("Could not open the database %@ to copy its log: %@", path, sqlite3_errmsg(connection));
                sqlite3_close(std::exchange(connection, nullptr));
                return;
            }
            // The setting belongs to a connection, so this one needs its own.
            sqlite3_exec(connection, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        }
        // A failure loses nothing: the log stays as it is, and a later commit asks for a copy
        // again.
        if (sqlite3_wal_checkpoint_v2(connection, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
            LOG_WARNING("Could not copy the log of the database %@: %@", path, sqlite3_errmsg(connection));
    }

    const QString path;
    const Queue queue = Queue::serial(QStringLiteral("no.qel.database.checkpoint"));
    std::atomic<double> lastCommit = 0;
    std::atomic<bool> isWaiting = false;
    std::atomic<bool> isCopyDue = false;
    // Only on the queue.
    sqlite3* connection = nullptr;
};

// A turn of its own keeps commits out while the hook is put in place. A second call, or one on a
// database that did not open, changes nothing.
void DatabaseQueue::checkpointInBackground()
{
    inDatabase([&](Database& database) {
        if (m_checkpointer || !database.m_connection)
            return;
        // Stored before the hook is set, because SQLite keeps just the raw pointer.
        m_checkpointer = std::make_shared<Checkpointer>(m_path);
        // This takes the place of the copy that SQLite makes at the end of a commit.
        sqlite3_wal_hook(database.m_connection, &Checkpointer::didCommit, m_checkpointer.get());
    });
}

void DatabaseQueue::inDatabase(const std::function<void(Database&)>& work)
{
    // The mutex is not recursive, so a nested call from the same thread has to be caught before it
    // tries to lock.
    LUMORA_ASSERT(
        m_currentThread.load() != std::this_thread::get_id(), "Work on a database queue would wait for itself");
    const std::lock_guard lock(m_mutex);
    m_currentThread = std::this_thread::get_id();
    // Declared after the lock and therefore run before the unlock. The other way round, it could
    // wipe out the id of the next thread to enter.
    const auto leave = qScopeGuard([this] { m_currentThread = std::thread::id(); });
    work(m_database);
}

Result<> DatabaseQueue::inTransaction(const std::function<TransactionEnd(Database&)>& work)
{
    Result<> result;
    inDatabase([&](Database& database) {
        // Taking the write lock at the start means that another connection's writer is waited for
        // here, before any work has been done.
        result = database.executeUpdate("BEGIN EXCLUSIVE");
        if (!result)
            return;
        // This also ends a transaction whose commit failed, or whose work threw.
        const auto rollBack = qScopeGuard([&] {
            // After a successful COMMIT the connection is back in autocommit mode and nothing
            // happens. The same holds when SQLite has already rolled back by itself after a grave
            // error, where another ROLLBACK would fail.
            if (!sqlite3_get_autocommit(database.m_connection))
                database.executeUpdate("ROLLBACK");
        });
        // A rollback that the work asks for is no failure: the result stays the success of BEGIN.
        if (work(database) == TransactionEnd::Commit)
            result = database.executeUpdate("COMMIT");
    });
    return result;
}

Result<> DatabaseQueue::executeUpdate(std::string_view sql, const SqlValues& values)
{
    return executeQuery(sql, values, [](const SqlRow&) {});
}

// Other callers may get in between two such calls; statements that belong together need
// inDatabase() or inTransaction(). The visitor runs inside the turn and must not call the queue.
Result<> DatabaseQueue::executeQuery(
    std::string_view sql, const SqlValues& values, const std::function<void(const SqlRow&)>& visit)
{
    Result<> result;
    inDatabase([&](Database& database) { result = database.executeQuery(sql, values, visit); });
    return result;
}

int DatabaseQueue::executeCount(std::string_view sql, const SqlValues& values)
{
    int count = 0;
    inDatabase([&](Database& database) { count = database.executeCount(sql, values); });
    return count;
}

} // namespace lumora
