/*
 * Works out which monitor the overlay belongs on and its rectangle there in whole pixels. The
 * pointer's monitor is preferred and the primary one is the fallback. The lengths below are
 * multiplied by the scales before they are rounded.
 */
#include "feedback/overlay_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quenlix {
namespace {

constexpr double kWidth = 420;
constexpr double kHeight = 180;
constexpr double kTopMargin = 4;
constexpr double kBottomMargin = 40;

int to_pixels(double length) {
    using Limits = std::numeric_limits<int>;
    // Clamped before the cast, because converting a double outside the range of int is undefined.
    return static_cast<int>(std::clamp<double>(std::round(length), Limits::min(), Limits::max()));
}

bool holds(const platform::Rect& area, platform::Point point) {
    // The right and bottom edges are excluded, so of two monitors that meet at x = 1920, only the
    // right one holds that point.
    return point.x >= area.x && point.x < area.x + area.width && point.y >= area.y && point.y < area.y + area.height;
}

}  // namespace

std::optional<platform::Monitor> find_monitor_under_cursor(const platform::Desktop& desktop,
                                                           InputSimulatorState& input) {
    std::optional<platform::Point> cursor;
    // Held only for the reading. A paste holds it for as long as the user keeps a key down, which the main thread
    // must not wait for.
    if (auto lease = input.try_lock()) cursor = lease->simulator.pointer_position();
    if (cursor) {
        for (const platform::Monitor& monitor : desktop.monitors()) {
            if (holds(monitor.bounds, *cursor)) return monitor;
        }
    }
    return desktop.primary_monitor();
}

double text_scale_of(std::optional<std::uint32_t> percent) {
    // No setting counts as 100 percent. 150 gives 1.5, while 50 is raised to 1 and 300 is cut to
    // 2.25.
    return std::clamp(percent.value_or(100) / 100.0, 1.0, 2.25);
}

platform::Rect overlay_bounds(const platform::Monitor& monitor, double text_scale, OverlayPosition position) {
    const auto& [area, scale] = monitor;
    const int width = std::max(1, to_pixels(kWidth * (text_scale * scale)));
    const int height = std::max(1, to_pixels(kHeight * (text_scale * scale)));
    // Relative to the monitor's top. With an area of 1920 by 1080 at the origin and both scales 1,
    // the bottom position gives 1080 - 180 - 40 = 860, and the centred x is 750.
    const double top =
        position == OverlayPosition::Top ? kTopMargin * scale : area.height - height - kBottomMargin * scale;
    return {to_pixels(area.x + (area.width - width) * 0.5), to_pixels(area.y + top), width, height};
}

}  // namespace quenlix
