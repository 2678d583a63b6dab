#pragma once

#include <string>

#include "base/result.h"
#include "platform/http.h"

namespace quenlix {

/// Why one attempt at the Hugging Face hub has failed.
struct HubError {
    /// These two convert, so that the errors of the file system and of the HTTP client can be passed on as they are.
    HubError(const std::string& file_error) : HubError("IoError", file_error) {}
    HubError(const platform::HttpError& error);

    HubError(std::string_view kind, std::string_view detail) : text(fmt::format("{}({})", kind, detail)) {}

    /// A transfer that has made no progress for too long.
    static HubError stall();

    std::string text;
    bool is_stall = false;
    /// Another attempt at the same server would meet the same answer.
    bool is_final = false;
    /// The server's file is no longer the one whose start the partial file holds.
    bool has_changed = false;
};

template <typename T>
using HubResult = Result<T, HubError>;

inline tl::unexpected<HubError> hub_failure(std::string_view kind, std::string_view detail) {
    return fail_with(HubError(kind, detail));
}

}  // namespace quenlix
