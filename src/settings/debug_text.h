#pragma once

#include <string>

#include "settings/app_settings.h"

namespace quenlix {

/// The record on one line, without the API keys and without the credentials that a provider's address may hold.
std::string debug_text(AppSettings settings);

/// The method as the code spells it: "CtrlShiftV".
std::string debug_text(PasteMethod method);

/// Logs "Loaded settings: " and the debug text.
void log_loaded_settings(const AppSettings& settings);

}  // namespace quenlix
