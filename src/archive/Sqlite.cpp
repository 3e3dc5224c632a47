/*
 * Wraps one SQLite connection, its prepared statements and a write transaction in move-only owners
 * that release their handles on destruction. Database::open yields the connection, and
 * Statement::prepare compiles SQL against it. Statements are then driven by bind, step, reset and
 * the column readers. Transaction begins and ends work through the connection's execute.
 */
#include "archive/Sqlite.h"

#include <sqlite3.h>
#include <utility>

namespace zorvane::sqlite {

Database::~Database() {
    sqlite3_close_v2(m_db);
}

// The moved-from object keeps a null handle, which sqlite3_close_v2 accepts as a no-op, so its
// destructor does nothing.
Database::Database(Database&& other) noexcept : m_db(std::exchange(other.m_db, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        // Closes the current handle before taking the other's; the self check keeps a self-move
        // from closing the handle it would keep.
        sqlite3_close_v2(m_db);
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

Result<Database> Database::open(const std::filesystem::path& file, int busyTimeoutMs) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Wrapped before rc is checked because even a failed open can return a handle, and this owner
    // releases it on every path.
    Database opened(db); // closes a half-opened handle too
    if (rc != SQLITE_OK)
        return Error{file.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Errors then carry extended result codes, which name the specific busy or constraint variant.
    sqlite3_extended_result_codes(db, 1);
    return opened;
}

Status Database::execute(std::string_view sql) {
    char* message = nullptr;
    // Copied because sqlite3_exec needs a NUL-terminated string, which a string_view does not
    // promise.
    const std::string text(sql);
    if (sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return {};
    // SQLite allocates the message, so it must be freed with sqlite3_free; when none was given,
    // the connection's last error is used.
    std::string error = message ? message : lastError();
    sqlite3_free(message);
    return Error{error};
}

std::string Database::lastError() const {
    return m_db ? sqlite3_errmsg(m_db) : "no database";
}

std::int64_t Database::changes() const {
    return sqlite3_changes(m_db);
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept : m_stmt(std::exchange(other.m_stmt, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

Result<Statement> Statement::prepare(Database& db, std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    // The length is passed so the SQL need not be NUL-terminated; only the first statement of the
    // text is compiled.
    if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) !=
        SQLITE_OK)
        return Error{db.lastError()};
    return Statement(stmt);
}

void Statement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(m_stmt, index, value);
}

void Statement::bind(int index, std::string_view text) {
    // SQLITE_STATIC makes SQLite use the bytes in place without copying them, so they must stay
    // valid until the statement is stepped, rebound or finalized.
    sqlite3_bind_text(m_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

Statement::Step Statement::step() {
    switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW:
        return Step::Row;
    case SQLITE_DONE:
        return Step::Done;
    default:
        // Every other code, busy and constraint failures included, becomes Failed, and the reason
        // is then found in the connection's lastError.
        return Step::Failed;
    }
}

void Statement::reset() {
    // reset alone keeps earlier bindings; clear_bindings sets every parameter back to NULL, so a
    // reused statement cannot run with stale values.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}

std::string Statement::text(int column) const {
    // The text is fetched before its byte count, the order SQLite needs for the count to describe
    // that text; a NULL column gives an empty string.
    const unsigned char* text = sqlite3_column_text(m_stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column)))
                : std::string();
}

// m_begun keeps BEGIN's outcome, and m_open is set only when BEGIN succeeded, so the destructor
// never rolls back a transaction it did not start.
Transaction::Transaction(Database& db) : m_db(db), m_begun(db.execute("BEGIN IMMEDIATE")) {
    m_open = m_begun.ok();
}

Transaction::~Transaction() {
    if (m_open)
        (void)m_db.execute("ROLLBACK");
}

Status Transaction::commit() {
    if (!m_open)
        return Error{"no transaction"};
    Status committed = m_db.execute("COMMIT");
    // After a failed COMMIT the transaction may still be active (autocommit off), and then m_open
    // stays true so the destructor rolls it back; if SQLite already ended it, nothing is left to
    // roll back.
    m_open = !committed.ok() && sqlite3_get_autocommit(m_db.handle()) == 0;
    return committed;
}

} // namespace zorvane::sqlite
