#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/path.h"
#include "base/result.h"
#include "managers/transcription/engine_request.h"

namespace vocalith_binding {
class NativeSession;
}

namespace quenlix {

struct ModelInfo;
class ModelManager;

/// A speech engine of any kind with its model in memory. Serves one caller at a time.
/// The engines' errors come back as messages that name the kind; their exceptions pass through.
class LoadedEngine {
public:
    static Result<std::unique_ptr<LoadedEngine>> load(const ModelInfo& model, const fs::path& path,
                                                      const AppSettings& settings,
                                                      std::optional<std::uint64_t> device_index, ModelManager& models);
    ~LoadedEngine();

    Result<EngineOutput> transcribe(const EngineInput& input);

    /// Null for the ONNX engines.
    vocalith_binding::NativeSession* native_session();

private:
    struct AnyEngine;

    explicit LoadedEngine(std::unique_ptr<AnyEngine> engine);

    std::unique_ptr<AnyEngine> engine_;
};

}  // namespace quenlix
