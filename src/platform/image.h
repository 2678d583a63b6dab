#pragma once

#include <cstdint>
#include <vector>

#include "base/path.h"
#include "base/result.h"

namespace quenlix::platform {

struct Image {
    int width = 0;
    int height = 0;
    /// Red, green, blue and alpha, not premultiplied, row by row from the top with no padding.
    std::vector<std::uint8_t> pixels;
};

/// Safe on any thread.
Result<Image> load_png(const fs::path& path);

}  // namespace quenlix::platform
