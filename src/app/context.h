#pragma once

#include <span>
#include <string_view>

#include "base/distribution.h"
#include "shell/assets.h"

namespace quenlix {

/// What the build has compiled into the executable.
struct EmbeddedFiles {
    std::string_view distribution;
    std::span<const EmbeddedAsset> pages;
    std::string_view window_icon;
};

/// The program's constant configuration.
struct AppContext {
    Distribution distribution;
    std::span<const EmbeddedAsset> pages;
    std::string_view window_icon;
};

Result<AppContext> generate_context(const EmbeddedFiles& files);

}  // namespace quenlix
