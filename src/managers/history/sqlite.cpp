/*
 * Wraps SQLite's C interface so that failures come back as Result values with SQLite's message.
 * Every statement goes through for_each_row, which prepares it, binds its parameters, hands each
 * row to a visitor and finalizes it. The execute and query functions differ only in their visitor.
 * A Row reads straight from the running statement, so it is of use only during the visit.
 */
#include "managers/history/sqlite.h"

#include <algorithm>

#include <sqlite3.h>

#include "base/handle.h"

namespace quenlix::sqlite {
namespace {

constexpr int kBusyTimeoutMilliseconds = 5000;

// Gives back SQLite's status code, which for_each_row checks.
int bind_parameter(sqlite3_stmt* statement, int position, const Parameter& parameter) {
    if (const auto* integer = std::get_if<std::int64_t>(&parameter)) {
        return sqlite3_bind_int64(statement, position, *integer);
    }
    const auto& text = std::get<std::optional<std::string_view>>(parameter);
    if (!text) return sqlite3_bind_null(statement, position);
    // An empty view may have no address, which SQLite would take for NULL.
    const char* bytes = text->empty() ? "" : text->data();
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text. That holds because
    // for_each_row finalizes the statement while its caller's parameters are still alive.
    return sqlite3_bind_text64(statement, position, bytes, text->size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The text is fetched before its length, since fetching may convert the value to UTF-8 and change
// the byte count. NULL would give a null pointer, so callers check the storage class first.
std::string text_at(sqlite3_stmt* statement, int index) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, index))};
}

}  // namespace

// The class is checked before a value is read, because SQLite's column functions convert silently:
// text read as an integer would give a number, not an error.
Result<int> Row::find(std::string_view column, std::initializer_list<int> storage_classes) const {
    for (int index = 0; index < sqlite3_column_count(statement_); ++index) {
        if (sqlite3_column_name(statement_, index) != column) continue;
        if (std::ranges::count(storage_classes, sqlite3_column_type(statement_, index)) == 0) {
            return fail("Invalid column type at index: {}, name: {}", index, column);
        }
        return index;
    }
    return fail("Invalid column name: {}", column);
}

Result<std::int64_t> Row::integer(std::string_view column) const {
    ASSIGN_OR_RETURN(const int index, find(column, {SQLITE_INTEGER}));
    return sqlite3_column_int64(statement_, index);
}

// SQLite has no boolean storage class. Flags are integers, and anything but 0 is true.
Result<bool> Row::flag(std::string_view column) const {
    ASSIGN_OR_RETURN(const std::int64_t value, integer(column));
    return value != 0;
}

Result<std::string> Row::text(std::string_view column) const {
    ASSIGN_OR_RETURN(const int index, find(column, {SQLITE_TEXT}));
    return text_at(statement_, index);
}

Result<std::optional<std::string>> Row::optional_text(std::string_view column) const {
    ASSIGN_OR_RETURN(const int index, find(column, {SQLITE_TEXT, SQLITE_NULL}));
    if (sqlite3_column_type(statement_, index) == SQLITE_NULL) return std::nullopt;
    return text_at(statement_, index);
}

// SQLite refuses to close a connection that still has statements. None are left here, as
// for_each_row finalizes its own before it returns.
void Connection::Closer::operator()(sqlite3* handle) const {
    sqlite3_close(handle);
}

Result<Connection> Connection::open(const fs::path& path) {
    // NOMUTEX drops SQLite's own lock on the connection, hence the limit to one thread at a time.
    // With URI, a path that begins with "file:" is read as a URI.
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    sqlite3* handle = nullptr;
    const int status = sqlite3_open_v2(to_utf8(path).c_str(), &handle, kFlags, nullptr);
    // Takes ownership before the status check: a failed open usually still yields a handle, which
    // holds the message and has to be closed.
    Connection connection(handle);
    if (status != SQLITE_OK) return connection.last_error();
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, kBusyTimeoutMilliseconds);
    return connection;
}

Result<int> Connection::execute(std::string_view sql, Parameters parameters) {
    RETURN_IF_ERROR(for_each_row(sql, parameters, [](const Row&) { return Result<bool>(true); }));
    return sqlite3_changes(handle_.get());
}

Result<std::int64_t> Connection::query_integer(std::string_view column, std::string_view sql, Parameters parameters) {
    // Starts as the error that is returned if no row comes.
    Result<std::int64_t> first = fail("Query returned no rows");
    RETURN_IF_ERROR(for_each_row(sql, parameters, [&](const Row& row) {
        if (!first) first = row.integer(column);
        return Result<bool>(true);
    }));
    return first;
}

/// Steps to the end unless told to stop, since that is where a writing statement commits, or fails to.
Result<void> Connection::for_each_row(std::string_view sql, Parameters parameters,
                                      const std::function<Result<bool>(const Row&)>& visit) {
    sqlite3_stmt* prepared = nullptr;
    // The length is passed because a view need not end in a zero byte. Only the first statement in
    // the text is compiled.
    if (sqlite3_prepare_v2(handle_.get(), sql.data(), static_cast<int>(sql.size()), &prepared, nullptr) != SQLITE_OK) {
        return last_error();
    }
    // Finalizes on every way out, including a visitor that fails or stops early.
    const Handle<sqlite3_stmt, sqlite3_finalize> statement(prepared);

    // SQLite numbers parameters from 1, so the position is raised before each use.
    int position = 0;
    for (const Parameter& parameter : parameters) {
        if (bind_parameter(prepared, ++position, parameter) != SQLITE_OK) return last_error();
    }
    for (int status = sqlite3_step(prepared); status != SQLITE_DONE; status = sqlite3_step(prepared)) {
        if (status != SQLITE_ROW) return last_error();
        ASSIGN_OR_RETURN(const bool reads_on, visit(Row(prepared)));
        if (!reads_on) return {};
    }
    return {};
}

// SQLite keeps the message of the latest call on the connection, so this must come straight after
// the failing one.
tl::unexpected<std::string> Connection::last_error() const {
    return fail("{}", sqlite3_errmsg(handle_.get()));
}

}  // namespace quenlix::sqlite
