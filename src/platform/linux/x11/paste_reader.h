#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/path.h"
#include "platform/clipboard.h"
#include "platform/linux/x11/connection.h"

namespace quenlix::platform::x11 {

/// An X client, as far as it tells for whom it reads the clipboard.
struct Client {
    /// The part that all of its ids share.
    std::uint32_t id = 0;
    std::optional<int> process;
    /// A Windows program under Wine reads the X clipboard through another client, its desktop process, which reads
    /// for every program of the prefix.
    std::optional<fs::path> wine_prefix;
};

/// For a read by `reader`, where `target` had the keyboard focus at the paste keys: the target's own read, one by
/// another of its process's connections, or Wine's for a program of the same prefix.
Reader reader_of(const Client& target, const Client& reader);

/// The prefix of a process that runs Wine, from the path of its program and its environment as the system lists it
/// ("NAME=value" entries, each ended by a NUL); none for any other process.
std::optional<fs::path> wine_prefix_of(const fs::path& program, std::string_view environment);

/// The client that made the window. Its process is told only for a local client, and its prefix only for a process of
/// this user.
Client client_that_made(const Connection& connection, xcb_window_t window);

}  // namespace quenlix::platform::x11
