#pragma once

// A thin RAII layer over the SQLite C interface: one connection, prepared statements with bound
// parameters, and a transaction that rolls back unless committed. Statements are only ever
// prepared from fixed SQL texts of this folder; values reach SQL through bind() alone.
//
// A connection and its statements belong to one thread at a time (the library is opened without
// its own locking for connections: each thread that needs the archive opens a connection).

#include "platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zorvane::sqlite {

class Database {
public:
    Database() = default;
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) the database file; waits up to `busyTimeoutMs` for a lock
    // another connection holds.
    static Result<Database> open(const std::filesystem::path& file, int busyTimeoutMs);

    // Runs fixed SQL text without parameters (schema, pragmas, BEGIN/COMMIT).
    Status execute(std::string_view sql);
    std::string lastError() const;
    std::int64_t changes() const;
    sqlite3* handle() const { return m_db; }

private:
    explicit Database(sqlite3* db) : m_db(db) {}
    sqlite3* m_db = nullptr;
};

class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    static Result<Statement> prepare(Database& db, std::string_view sql);

    // Parameters count from 1. Texts are copied by SQLite only when the statement outlives
    // them: callers keep them alive until step() has run.
    void bind(int index, std::int64_t value);
    void bind(int index, std::string_view text);

    enum class Step { Row, Done, Failed };
    Step step();
    // Clears the bindings' results so the statement can run again.
    void reset();

    std::int64_t integer(int column) const;
    std::string text(int column) const;

private:
    explicit Statement(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    sqlite3_stmt* m_stmt = nullptr;
};

// BEGIN IMMEDIATE on construction (the write lock is taken at once, so a busy archive fails
// here rather than halfway); ROLLBACK on destruction unless commit() succeeded.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    const Status& begun() const { return m_begun; }
    Status commit();

private:
    Database& m_db;
    Status m_begun;
    bool m_open = false;
};

} // namespace zorvane::sqlite
