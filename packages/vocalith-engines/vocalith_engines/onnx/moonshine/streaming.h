#pragma once

#include "vocalith_engines/decode/tokens.h"
#include "vocalith_engines/onnx/model_files.h"
#include "vocalith_engines/onnx/moonshine/streaming_config.h"
#include "vocalith_engines/onnx/session.h"
#include "vocalith_engines/transcription.h"

namespace vocalith_engines {

/// Moonshine streaming: five components made for live audio, here run over a whole recording. Only the frontend goes
/// chunk by chunk.
class MoonshineStreamingModel {
public:
    static EngineResult<MoonshineStreamingModel> load(const fs::path& folder,
                                                      ModelVariant variant = ModelVariant::None);
    /// Whether `load` would find its files, told without building a session (see `check_onnx_file`).
    static EngineResult<void> check(const fs::path& folder, ModelVariant variant = ModelVariant::None);

    EngineResult<TranscriptionResult> transcribe(Samples samples) const;

private:
    struct Components {
        OnnxSession frontend;
        OnnxSession encoder;
        OnnxSession adapter;
        OnnxSession cross_kv;
        OnnxSession decoder_kv;
    };

    struct Cache {
        Tensor keys;
        Tensor values;
    };

    MoonshineStreamingModel(StreamingConfig config, Components components, std::vector<std::string> tokens)
        : config_(config), components_(std::move(components)), tokens_(std::move(tokens)) {}

    static EngineResult<OnnxSession> load_component(const fs::path& folder, ModelVariant variant,
                                                    std::string_view name);
    /// The component's own format before ONNX, and the variant before the plain file.
    static EngineResult<fs::path> find_component(const fs::path& folder, ModelVariant variant, std::string_view name);

    EngineResult<std::vector<TokenId>> generate(Samples samples) const;
    EngineResult<Tensor> compute_memory(const Tensor& features) const;
    EngineResult<Cache> compute_cross_kv(const Tensor& memory) const;
    EngineResult<Cache> take_cache(const Outputs& outputs, std::string_view keys, std::string_view values) const;
    Shape cache_shape(std::int64_t length) const;

    StreamingConfig config_;
    Components components_;
    std::vector<std::string> tokens_;
};

}  // namespace vocalith_engines
