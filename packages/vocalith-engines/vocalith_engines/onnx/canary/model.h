#pragma once

#include "vocalith_engines/onnx/canary/vocab.h"
#include "vocalith_engines/onnx/session.h"
#include "vocalith_engines/transcription.h"

namespace vocalith_engines {

enum class CanaryVariant { Flash, V2 };

struct CanaryOptions {
    /// The spoken language; "auto" means English.
    std::string language = "auto";
    /// Into English.
    bool translate = false;
};

/// Canary: a preprocessor, an encoder, and a decoder that is run greedily from a prompt naming the languages.
class CanaryModel {
public:
    static EngineResult<CanaryModel> load(const fs::path& folder);
    /// Whether `load` would find its files, told without building a session (see `check_onnx_file`).
    static EngineResult<void> check(const fs::path& folder);

    EngineResult<TranscriptionResult> transcribe(Samples samples, const CanaryOptions& options = {}) const;

private:
    static constexpr char kMissingOutput[] = "Missing {} output";

    struct Encoding {
        Tensor embeddings;
        Tensor mask;
    };

    CanaryModel(OnnxSession preprocessor, OnnxSession encoder, OnnxSession decoder, CanaryVocab vocab)
        : preprocessor_(std::move(preprocessor)),
          encoder_(std::move(encoder)),
          decoder_(std::move(decoder)),
          vocab_(std::move(vocab)) {}

    CanaryVariant variant() const;
    EngineResult<Encoding> encode(Samples samples) const;
    EngineResult<std::vector<TokenId>> build_prompt(std::string_view source, std::string_view target) const;
    EngineResult<std::string> decode(const Encoding& encoding, std::span<const TokenId> prompt) const;

    OnnxSession preprocessor_;
    OnnxSession encoder_;
    OnnxSession decoder_;
    CanaryVocab vocab_;
};

}  // namespace vocalith_engines
