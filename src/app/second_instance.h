#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/state_registry.h"

namespace quenlix {

/// What a second launch sends to the running instance: its command line and working folder.
std::string encode_hand_over(const std::vector<std::string>& command_line);

enum class HandOverRequest { ToggleTranscription, TogglePostProcess, Cancel, ShowMainWindow };

/// None for a garbled message.
std::optional<HandOverRequest> decode_hand_over(std::string_view message);

/// Does what a second launch has asked for. Main thread only.
void handle_second_instance(StateRegistry& state, std::string_view message);

}  // namespace quenlix
