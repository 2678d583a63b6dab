#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/path.h"

namespace quenlix {

enum class GgufStatus {
    Recognised,    ///< The architecture is one of speech recognition.
    Unrecognised,  ///< The file was read, but names another architecture or none.
    Unreadable,    ///< Nothing else is known.
};

/// A key that the file lacks, or holds with an unexpected type, is absent.
struct GgufMetadata {
    std::optional<std::string> name;
    std::optional<std::string> architecture;
    std::optional<std::string> variant;
    std::optional<std::vector<std::string>> languages;
    std::optional<bool> streaming;
    std::optional<bool> translate;
    std::optional<bool> lang_detect;
    GgufStatus status = GgufStatus::Unreadable;
};

/// Reads the key/value section of a GGUF file. Whatever the file claims, at most its first 16 MiB are touched.
GgufMetadata read_gguf_metadata(const fs::path& path);

}  // namespace quenlix
