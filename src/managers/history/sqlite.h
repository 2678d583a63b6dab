#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/path.h"
#include "base/result.h"

struct sqlite3;
struct sqlite3_stmt;

// The little of SQLite that the history needs. An error is SQLite's own message.

namespace quenlix::sqlite {

/// Bound to ?1, ?2 and so on. No text is NULL.
using Parameter = std::variant<std::int64_t, std::optional<std::string_view>>;
using Parameters = std::initializer_list<Parameter>;

/// The current row of a query. A missing column, or a value of another storage class, is an error.
class Row {
public:
    explicit Row(sqlite3_stmt* statement) : statement_(statement) {}

    Result<std::int64_t> integer(std::string_view column) const;
    Result<bool> flag(std::string_view column) const;
    Result<std::string> text(std::string_view column) const;
    Result<std::optional<std::string>> optional_text(std::string_view column) const;

private:
    Result<int> find(std::string_view column, std::initializer_list<int> storage_classes) const;

    sqlite3_stmt* statement_;
};

/// For one thread at a time. Closing it rolls back a transaction that is still open.
class Connection {
public:
    /// Creates a missing file. A statement waits five seconds for another connection's lock.
    static Result<Connection> open(const fs::path& path);

    /// Runs one statement, and returns the count of rows that it changed.
    Result<int> execute(std::string_view sql, Parameters parameters = {});

    template <typename T>
    Result<std::vector<T>> query(std::string_view sql, Parameters parameters, Result<T> (*map_row)(const Row&)) {
        std::vector<T> values;
        RETURN_IF_ERROR(for_each_row(sql, parameters, [&](const Row& row) -> Result<bool> {
            ASSIGN_OR_RETURN(T value, map_row(row));
            values.push_back(std::move(value));
            return true;
        }));
        return values;
    }

    /// Maps rows until `wanted` of them are mapped. A row that cannot be mapped is handed to `skip` with the error,
    /// and does not count. Only for statements that change nothing, since it may stop before their end.
    template <typename T>
    Result<std::vector<T>> query_readable(std::string_view sql, Parameters parameters, std::size_t wanted,
                                          Result<T> (*map_row)(const Row&),
                                          void (*skip)(const Row&, const std::string& error)) {
        std::vector<T> values;
        if (wanted == 0) return values;
        RETURN_IF_ERROR(for_each_row(sql, parameters, [&](const Row& row) -> Result<bool> {
            auto value = map_row(row);
            if (!value) {
                skip(row, value.error());
                return true;
            }
            values.push_back(std::move(*value));
            return values.size() < wanted;
        }));
        return values;
    }

    /// The named column of the first row. No row is an error.
    Result<std::int64_t> query_integer(std::string_view column, std::string_view sql, Parameters parameters = {});

private:
    struct Closer {
        void operator()(sqlite3* handle) const;
    };

    explicit Connection(sqlite3* handle) : handle_(handle) {}

    /// `visit` answers whether to read on.
    Result<void> for_each_row(std::string_view sql, Parameters parameters,
                              const std::function<Result<bool>(const Row&)>& visit);
    tl::unexpected<std::string> last_error() const;

    std::unique_ptr<sqlite3, Closer> handle_;
};

}  // namespace quenlix::sqlite
