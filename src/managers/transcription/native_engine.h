#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "managers/transcription/accelerators.h"
#include "managers/transcription/engine_request.h"
#include "vocalith_binding/session.h"

namespace quenlix {

class ModelManager;

/// The device and backend for a load: the device at the index if one is given, else what the settings say.
Result<vocalith_binding::LoadOptions> choose_load_options(const AppSettings& settings,
                                                          std::optional<std::uint64_t> device_index,
                                                          Host host = current_host());

/// Also tells the registry what the model turned out to be capable of.
Result<vocalith_binding::NativeSession> load_native_engine(const std::string& model_id, const fs::path& path,
                                                           const vocalith_binding::LoadOptions& options,
                                                           ModelManager& models);

/// Asks for no more than the model can do.
vocalith_binding::RunParams build_native_run_options(bool translate_to_english, const std::string& language,
                                                     const vocalith_binding::NativeCapabilities& capabilities);

vocalith_binding::BindingResult<EngineOutput> run_native_engine(vocalith_binding::NativeSession& session,
                                                                const EngineInput& input);

}  // namespace quenlix
