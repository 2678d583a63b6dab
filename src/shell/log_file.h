#pragma once

#include <optional>

#include "base/file.h"

namespace quenlix {

/// The one log file. When it is full it starts again from nothing. Not safe on two threads at once.
class LogFile {
public:
    static constexpr std::uint64_t kLargestSize = 500'000;

    /// Creates the folder if needed.
    static Result<LogFile> open(const fs::path& folder);

    Result<void> append(std::string_view line);

private:
    explicit LogFile(fs::path path) : path_(std::move(path)) {}

    Result<void> reopen();
    Result<void> start_afresh();

    fs::path path_;
    std::optional<File> file_;
    std::uint64_t size_ = 0;
};

}  // namespace quenlix
