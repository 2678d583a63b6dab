#include "app/portable.h"

#include <cstdio>

#include "base/environment.h"
#include "base/file.h"
#include "base/product.h"
#include "base/text.h"
#include "platform/system_info.h"

namespace quenlix {
namespace {

constexpr std::string_view kMarker = "Quenlix Portable Mode";
constexpr std::string_view kOlderMarker = "Lumbo Portable Mode";
constexpr std::uint64_t kLargestMarker = 64 << 10;

// Logging does not exist yet: where its file lies is being decided here.
void announce(std::string_view line) {
    std::fputs(fmt::format("[portable] {}\n", line).c_str(), stderr);
}

bool is_valid_marker(const fs::path& path) {
    const auto text = read_file(path, kLargestMarker);
    if (!text || !is_valid_utf8(*text)) return false;
    return trim(*text).starts_with(kMarker) || trim(*text).starts_with(kOlderMarker);
}

Result<AppPaths> portable_paths(const fs::path& program_dir, const fs::path& data_dir) {
    const fs::path hub_home = data_dir / "huggingface";
    RETURN_IF_ERROR(set_environment("HF_HOME", to_utf8(hub_home)));
    announce(fmt::format("data dir: {}", data_dir));
    announce(fmt::format("Hugging Face home: {}", hub_home));
    return AppPaths{program_dir, data_dir, data_dir / "logs", data_dir / "webview", /*portable=*/true};
}

Result<AppPaths> per_user_paths(const fs::path& program_dir) {
    ASSIGN_OR_RETURN(const auto roaming, platform::roaming_data_folder());
    ASSIGN_OR_RETURN(const auto local, platform::local_data_folder());
    return AppPaths{program_dir, roaming / kApplicationIdentifier, local / kApplicationIdentifier / "logs",
                    local / kApplicationIdentifier / "webview"};
}

}  // namespace

std::optional<fs::path> portable_data_dir(const fs::path& program_dir) {
    const fs::path marker = program_dir / "portable";
    const fs::path data_dir = program_dir / "Data";
    if (!is_valid_marker(marker)) {
        if (!path_exists(marker) || !path_exists(data_dir)) return std::nullopt;
        announce("upgrading legacy empty marker to magic string");
        (void)write_file(marker, kMarker);
    }
    if (!path_exists(data_dir) && !create_folders(data_dir)) return std::nullopt;
    return data_dir;
}

Result<AppPaths> resolve_app_paths() {
    ASSIGN_OR_RETURN(const auto executable, platform::executable_path());
    const fs::path program_dir = executable.parent_path();
    if (const auto data_dir = portable_data_dir(program_dir)) return portable_paths(program_dir, *data_dir);
    return per_user_paths(program_dir);
}

}  // namespace quenlix
