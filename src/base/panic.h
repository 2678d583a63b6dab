#pragma once

#include <exception>
#include <string>

namespace quenlix {

/// The text of the exception that is being handled. Only inside a `catch`.
inline std::string panic_message() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown panic";
    }
}

}  // namespace quenlix
