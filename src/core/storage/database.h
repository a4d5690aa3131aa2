// A thin layer over SQLite: one connection behind a queue that lets one caller in at a time.
//
//     queue.inDatabase([&](Database& db) {
//         db.executeQuery("SELECT * FROM Issues WHERE pubId = ?", {pubId}, [&](const SqlRow& row) { ... });
//     });
#pragma once

#include "platform/base/error.h"

#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lumora {

// The code of these errors is SQLite's result code.
inline constexpr const char* kDatabaseErrorDomain = "DatabaseErrorDomain";

// A value for a placeholder. A null QString is bound as the empty text; only nullptr is bound as NULL.
struct SqlValue {
    SqlValue(std::nullptr_t) {}
    SqlValue(QString text)
        : value(std::move(text))
    {
    }
    SqlValue(const char* text)
        : value(QString::fromUtf8(text))
    {
    }
    SqlValue(double number)
        : value(number)
    {
    }
    template<class T>
        requires std::is_integral_v<T> || std::is_enum_v<T>
    SqlValue(T number)
        : value(static_cast<qint64>(number))
    {
    }

    std::variant<std::monostate, QString, qint64, double> value;
};
using SqlValues = std::vector<SqlValue>;

// The current row of a query. Names ignore case. NULL, and a column that the row lacks, read as a null text or 0.
class SqlRow final {
public:
    explicit SqlRow(sqlite3_stmt* statement)
        : m_statement(statement)
    {
    }

    bool hasColumn(const char* name) const { return columnIndex(name) >= 0; }

    QString text(const char* name) const { return textAt(columnIndex(name)); }
    int integer(const char* name) const { return integerAt(columnIndex(name)); }
    qint64 integer64(const char* name) const;
    double real(const char* name) const;
    bool boolean(const char* name) const { return integer(name) != 0; }

    QString textAt(int column) const;
    int integerAt(int column) const;

private:
    int columnIndex(const char* name) const;

    sqlite3_stmt* m_statement;
};

// The connection, lent to one caller at a time. When the file could not be opened, every statement fails.
class Database final {
public:
    Database(const Database&) = delete;
    ~Database();

    Result<> executeUpdate(std::string_view sql, const SqlValues& = {});
    // On a failure the rows read before it have been visited.
    Result<> executeQuery(std::string_view sql, const SqlValues&, const std::function<void(const SqlRow&)>& visit);
    // The first column of the last row; 0 without a row.
    int executeCount(std::string_view sql, const SqlValues& = {});
    // How many rows the last update changed.
    int changes() const;

private:
    friend class DatabaseQueue;
    explicit Database(const QString& path);

    Result<sqlite3_stmt*> takeStatement(std::string_view sql);
    void keepStatement(std::string_view sql, sqlite3_stmt*);
    Error lastError() const;

    sqlite3* m_connection = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> m_idleStatements;
};

enum class TransactionEnd { Commit, RollBack };

// Work runs on the caller's thread, which waits for its turn. Inside that work, use the Database that it is given:
// calling the queue again is a programming error.
class DatabaseQueue final {
public:
    // Opens the file, and creates it when it is missing.
    explicit DatabaseQueue(const QString& path);

    bool isOpen() const { return m_database.m_connection != nullptr; }

    // For a file in write-ahead mode: the log is copied back into the file from a connection of its own, on a
    // background queue, so that no commit waits for the disk while that is done.
    void checkpointInBackground();

    void inDatabase(const std::function<void(Database&)>&);
    // The transaction is exclusive. Fails, without running the work, when it cannot begin, and when it cannot commit.
    Result<> inTransaction(const std::function<TransactionEnd(Database&)>&);

    // One statement in a turn of its own.
    Result<> executeUpdate(std::string_view sql, const SqlValues& = {});
    Result<> executeQuery(std::string_view sql, const SqlValues&, const std::function<void(const SqlRow&)>& visit);
    int executeCount(std::string_view sql, const SqlValues& = {});

    // Every row, as `map` turns it into an object. A failure ends the list.
    template<class Map>
    auto queryAll(std::string_view sql, const SqlValues& values, Map map)
    {
        std::vector<std::invoke_result_t<Map, const SqlRow&>> results;
        executeQuery(sql, values, [&](const SqlRow& row) { results.push_back(map(row)); });
        return results;
    }

private:
    struct Checkpointer;

    const QString m_path;
    std::mutex m_mutex;
    std::atomic<std::thread::id> m_currentThread;
    // Before the database, which tells it of every commit until it is closed.
    std::shared_ptr<Checkpointer> m_checkpointer;
    Database m_database;
};

} // namespace lumora
