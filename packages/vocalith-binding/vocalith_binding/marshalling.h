#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "base/text.h"
#include "vocalith.h"
#include "vocalith_binding/error.h"

// How records and texts cross the C boundary. For the binding's own files.

namespace vocalith_binding {

/// A record with the library's defaults: `new_record(vocalith_timings_init)`.
template <typename Record>
Record new_record(void (*initialise)(Record*)) {
    Record record;
    std::memset(&record, 0, sizeof record);
    initialise(&record);
    return record;
}

/// Null is the empty text.
inline std::string copy_text(const char* text) {
    return text ? quenlix::to_valid_utf8(text) : std::string();
}

inline std::optional<std::string> copy_nonempty_text(const char* text) {
    if (!text || !*text) return std::nullopt;
    return copy_text(text);
}

/// The pointer is into `text`.
inline BindingResult<const char*> c_text(const std::string& text) {
    if (const auto position = text.find('\0'); position != std::string::npos) {
        return failure(BindingError::Kind::InteriorNul,
                       fmt::format("nul byte found in provided data at position: {}", position));
    }
    return text.c_str();
}

inline BindingResult<const char*> c_text(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    return c_text(*text);
}

inline BindingResult<std::int32_t> c_count(std::size_t count) {
    if (!std::in_range<std::int32_t>(count)) {
        return failure(BindingError::Kind::InvalidArgument, fmt::format("length {} exceeds i32::MAX", count));
    }
    return static_cast<std::int32_t>(count);
}

}  // namespace vocalith_binding
