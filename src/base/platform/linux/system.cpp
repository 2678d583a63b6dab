#include "base/platform/system.h"

#include <cstdlib>

#include <unistd.h>

namespace quenlix::os {

std::FILE* open_stream(const fs::path& path, OpenMode mode) {
    switch (mode) {
        case OpenMode::Read: return std::fopen(path.c_str(), "re");
        case OpenMode::Truncate: return std::fopen(path.c_str(), "we");
        case OpenMode::Append: return std::fopen(path.c_str(), "ae");
        case OpenMode::Update: return std::fopen(path.c_str(), "r+e");
        case OpenMode::CreateNew: return std::fopen(path.c_str(), "wxe");
    }
    return nullptr;
}

bool seek_stream(std::FILE* stream, std::uint64_t offset) {
    return fseeko(stream, static_cast<off_t>(offset), SEEK_SET) == 0;
}

bool sync_stream(std::FILE* stream) {
    return fsync(fileno(stream)) == 0;
}

std::optional<std::string> get_variable(const std::string& name) {
    if (const char* value = std::getenv(name.c_str())) return value;
    return std::nullopt;
}

bool set_variable(const std::string& name, const std::string& value) {
    return setenv(name.c_str(), value.c_str(), 1) == 0;
}

}  // namespace quenlix::os
