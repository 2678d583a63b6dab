#pragma once

#include "feedback/tray_snapshot.h"
#include "platform/tray_icon.h"

namespace quenlix {

/// The ids of the items that do something.
namespace tray_item {
inline constexpr char kCancel[] = "cancel";
inline constexpr char kCopyLastTranscript[] = "copy_last_transcript";
inline constexpr char kUnloadModel[] = "unload_model";
inline constexpr char kSettings[] = "settings";
inline constexpr char kCheckUpdates[] = "check_updates";
inline constexpr char kQuit[] = "quit";
/// Followed by the model's id.
inline constexpr std::string_view kModelSelect = "model_select:";
}  // namespace tray_item

/// "Quenlix v1.2.3": the tooltip, and the first line of the menu.
std::string version_label();

/// During a dictation the models' items give way to "cancel".
platform::TrayMenu make_tray_menu(const TrayMenuInputs& inputs);

}  // namespace quenlix
