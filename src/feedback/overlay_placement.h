#pragma once

#include "paste_tx/input_simulator_state.h"
#include "platform/desktop.h"
#include "settings/enumerations.h"

namespace quenlix {

/// The monitor under the pointer, as the input simulator reads it. The primary monitor before the simulator exists,
/// while a paste is using it, and when the pointer is on no monitor. Main thread only.
std::optional<platform::Monitor> find_monitor_under_cursor(const platform::Desktop& desktop,
                                                           InputSimulatorState& input);

/// The factor by which the user's accessibility setting enlarges the page, from 1 to 2.25.
double text_scale_of(std::optional<std::uint32_t> percent);

/// Centred at the monitor's top or bottom. The size follows both scales, the margins only the monitor's.
platform::Rect overlay_bounds(const platform::Monitor& monitor, double text_scale, OverlayPosition position);

}  // namespace quenlix
