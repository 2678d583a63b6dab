#include "platform/linux/x11/paste_reader.h"

#include <string>

#include "base/file.h"
#include "base/text.h"

namespace quenlix::platform::x11 {
namespace {

/// Far beyond what a system lets one process have.
constexpr std::uint64_t kEnvironmentLimit = 16 << 20;

/// The value of a variable that is set and not empty.
std::optional<std::string_view> value_of(std::string_view environment, std::string_view assignment) {
    for (const std::string_view entry : split(environment, '\0')) {
        if (entry.starts_with(assignment) && entry.size() > assignment.size()) return entry.substr(assignment.size());
    }
    return std::nullopt;
}

}  // namespace

Reader reader_of(const Client& target, const Client& reader) {
    if (reader.id == target.id) return Reader::FocusedApplication;
    if (target.process && reader.process == target.process) return Reader::FocusedApplication;
    if (target.wine_prefix && reader.wine_prefix == target.wine_prefix) return Reader::FocusedApplication;
    return Reader::OtherApplication;
}

// Wine's loader and preloader, of either width, are the programs of every process that it runs.
std::optional<fs::path> wine_prefix_of(const fs::path& program, std::string_view environment) {
    if (!to_utf8(program.filename()).starts_with("wine")) return std::nullopt;
    if (const auto prefix = value_of(environment, "WINEPREFIX=")) return path_from_utf8(*prefix);
    if (const auto home = value_of(environment, "HOME=")) return path_from_utf8(*home) / ".wine";
    return std::nullopt;
}

Client client_that_made(const Connection& connection, xcb_window_t window) {
    Client client{connection.client_of(window), connection.process_of(window), std::nullopt};
    if (!client.process) return client;
    const fs::path folder = fs::path("/proc") / std::to_string(*client.process);
    std::error_code error;
    const fs::path program = fs::read_symlink(folder / "exe", error);
    const auto environment = read_file(folder / "environ", kEnvironmentLimit);
    if (error || !environment) return client;
    if (const auto prefix = wine_prefix_of(program, *environment)) {
        // Two programs may name the same prefix differently.
        fs::path canonical = fs::weakly_canonical(*prefix, error);
        if (!error) client.wine_prefix = std::move(canonical);
    }
    return client;
}

}  // namespace quenlix::platform::x11
