#include "app/second_instance.h"

#include <algorithm>

#include "base/json.h"
#include "base/log.h"
#include "base/path.h"
#include "dictation/dictation.h"
#include "settings/app_settings.h"
#include "shell/app_windows.h"

namespace quenlix {
namespace {

constexpr Logger kLog{"quenlix_lib"};

/// In the order of precedence.
constexpr std::pair<const char*, HandOverRequest> kRequests[] = {
    {"--toggle-transcription", HandOverRequest::ToggleTranscription},
    {"--toggle-post-process", HandOverRequest::TogglePostProcess},
    {"--cancel", HandOverRequest::Cancel},
};

}  // namespace

std::string encode_hand_over(const std::vector<std::string>& command_line) {
    std::error_code ignored;
    return to_json_text({{"args", command_line}, {"cwd", to_utf8(fs::current_path(ignored))}});
}

std::optional<HandOverRequest> decode_hand_over(std::string_view message) {
    const Json decoded = parse_json(message).value_or(Json());
    const Json* arguments = find_member(decoded, "args");
    if (arguments == nullptr || !arguments->is_array()) return std::nullopt;
    for (const auto& [option, request] : kRequests) {
        if (std::find(arguments->begin(), arguments->end(), Json(option)) != arguments->end()) return request;
    }
    return HandOverRequest::ShowMainWindow;
}

void handle_second_instance(StateRegistry& state, std::string_view message) {
    const auto request = decode_hand_over(message);
    if (!request) return kLog.warn("Refused a malformed message from another launch");
    auto& dictation = state.get<Dictation>();
    switch (*request) {
        case HandOverRequest::ToggleTranscription: return dictation.toggle_from_command_line(kTranscribeBindingId);
        case HandOverRequest::TogglePostProcess: return dictation.toggle_from_command_line(kPostProcessBindingId);
        case HandOverRequest::Cancel: return dictation.cancel_active_operation();
        case HandOverRequest::ShowMainWindow: return state.get<AppWindows>().show_main_window();
    }
}

}  // namespace quenlix
