#pragma once

#include <tuple>

#include "base/result.h"

namespace quenlix::os {

/// One function of a library: its name there, and the field of the record `Functions` that points at it.
template <typename Functions, typename Function>
struct Symbol {
    Function* Functions::*field;
    const char* name;
};

// Clang before 17 deduces no aggregate's arguments by itself.
template <typename Functions, typename Function>
Symbol(Function* Functions::*, const char*) -> Symbol<Functions, Function>;

/// A system library that the program opens when it first needs it, so that starting the program pays neither for
/// linking it nor for the libraries that it brings. It stays open until the process ends, or until `close`.
class OpenedLibrary {
public:
    /// `name` is the library's soname, such as "libcurl.so.4", or its path.
    static Result<OpenedLibrary> open(const char* name);

    /// Points `function` at the library's function of this name.
    template <typename Function>
    Result<void> find(Function*& function, const char* name) const {
        ASSIGN_OR_RETURN(void* address, find_address(name));
        function = reinterpret_cast<Function*>(address);
        return {};
    }

    /// A record of the library's functions, filled from a table of `Symbol`s.
    template <typename Functions, typename... Function>
    Result<Functions> find_all(const std::tuple<Symbol<Functions, Function>...>& symbols) const {
        Functions functions{};
        Result<void> found;
        std::apply([&](const auto&... symbol) { (void)((found = find(functions.*symbol.field, symbol.name)) && ...); },
                   symbols);
        RETURN_IF_ERROR(found);
        return functions;
    }

    /// Gives the library back: the system unloads it, and the libraries it brought, unless something else holds them.
    /// No function found in it may run any more.
    void close() const;

private:
    explicit OpenedLibrary(void* handle) : handle_(handle) {}

    Result<void*> find_address(const char* name) const;

    void* handle_;
};

}  // namespace quenlix::os
