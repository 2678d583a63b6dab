#pragma once

#include <optional>

namespace quenlix::platform {

/// The user's two choices between light and dark.
struct SystemTheme {
    static SystemTheme read();

    bool operator==(const SystemTheme&) const = default;

    bool light_windows;
    /// None on systems from before the task bar could be light.
    std::optional<bool> light_task_bar;
};

}  // namespace quenlix::platform
