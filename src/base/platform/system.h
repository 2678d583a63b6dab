#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "base/file.h"

// The little that base/ needs beyond the standard library. The stream functions set errno when they fail.

namespace quenlix::os {

/// Opening for reading never waits, even on a pipe that has no writer.
std::FILE* open_stream(const fs::path& path, OpenMode mode);
bool is_regular_file(std::FILE* stream);
bool seek_stream(std::FILE* stream, std::uint64_t offset);
bool sync_stream(std::FILE* stream);
/// Writes that part of the file's data to the disk and waits for it. The stream must be open for reading.
bool sync_stream_range(std::FILE* stream, std::uint64_t offset, std::uint64_t length);

std::optional<std::string> get_variable(const std::string& name);
bool set_variable(const std::string& name, const std::string& value);

}  // namespace quenlix::os
